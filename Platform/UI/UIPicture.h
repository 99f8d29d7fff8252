#pragma once
// The picture inside a widget: a sprite stretched over the widget, or a nine-slice
// sprite sized to it. Shared by images, buttons, sliders and loading bars.
#include "Platform/Scene/Node.h"

#include <memory>
#include <string>

namespace platform {

class UIPicture {
public:
    // The picture at `path` (through the texture cache), or null with a log line.
    static std::shared_ptr<Node> make(const std::string& path, bool scale9, const Rect& capInsets);
    // The picture's own size (its texture frame).
    static Size originalSize(const Node& picture);
    // Centres the picture on a widget of content size `size` and makes it cover it.
    static void fit(Node& picture, const Size& size);
};

} // namespace platform
