#pragma once
#include <string>

namespace tern {

// Told by an Options store about every changed key.
class OptionsObserver {
public:
    virtual ~OptionsObserver() = default;
    virtual void optionChanged(const std::string& key) = 0;
};

} // namespace tern
