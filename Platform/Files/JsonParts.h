#pragma once
// The parts of a JSON object or array, each as compact JSON text: an object's members
// by name, an array's elements in order. Numbers keep the digits they were written
// with (a 64-bit or larger integer, "3.0", "1e400" come back as they were), so a part a
// reader does not understand can be written back unchanged with RawValue. Text that is
// itself compact (as RapidJSON's Writer makes it) comes back byte for byte.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct JsonPart {
    std::string name; // the member's name; empty for an array element
    std::string json; // its value, compact
};

enum class JsonKind { Object, Array };

// Which container `text` is, its parts in `parts`; nothing when `text` is not one
// well-formed JSON object or array (nothing beyond it but white space), `parts` then empty.
std::optional<JsonKind> splitJson(const std::string& text, std::vector<JsonPart>& parts);
// The text a JSON string part holds, or nothing when `json` is not a string.
std::optional<std::string> jsonString(const std::string& json);

} // namespace platform
