/*
 * Cuts a JSON object or array into its direct members without building a document tree. splitJson
 * feeds the text to RapidJSON's streaming reader, whose events drive a Splitter; the depth counter
 * tells it whether an event opens the split, starts a part or belongs inside one, and finished
 * parts go into the caller's vector. jsonString decodes a part that is a string.
 */
#include "Platform/Files/JsonParts.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace platform {
namespace {

// Events of the reader: the outermost container opens and closes the split; below it
// each value is written compactly into the current part.
class Splitter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Splitter> {
public:
    explicit Splitter(std::vector<JsonPart>& parts) : parts_(parts), writer_(buffer_) {}

    bool Null() {
        return scalar([this] { return writer_.Null(); });
    }
    bool Bool(bool b) {
        return scalar([&] { return writer_.Bool(b); });
    }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        return scalar([&] { return writer_.RawValue(s, n, rapidjson::kNumberType); });
    }
    bool String(const char* s, rapidjson::SizeType n, bool) {
        return scalar([&] { return writer_.String(s, n); });
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        // A key of the outer object names the next part and stays out of its text; deeper keys
        // belong to the value being written.
        if (depth_ == 1) {
            name_.assign(s, n);
            return true;
        }
        return writer_.Key(s, n);
    }
    bool StartObject() {
        return open(false, [this] { return writer_.StartObject(); });
    }
    bool StartArray() {
        return open(true, [this] { return writer_.StartArray(); });
    }
    bool EndObject(rapidjson::SizeType n) {
        return close([&] { return writer_.EndObject(n); });
    }
    bool EndArray(rapidjson::SizeType n) {
        return close([&] { return writer_.EndArray(n); });
    }

private:
    template <class F> bool scalar(F write) {
        if (depth_ == 0) return false; // a lone value: neither object nor array
        if (depth_ == 1) begin();
        if (!write()) return false;
        if (depth_ == 1) finish();
        return true;
    }
    template <class F> bool open(bool array, F write) {
        if (depth_ == 0) {
            depth_ = 1;
            outerIsArray_ = array;
            return true;
        }
        if (depth_ == 1) begin();
        ++depth_;
        return write();
    }
    // For {"a":[1]}: the inner array raises depth_ to 2, its end lowers it to 1 and stores the
    // part "a" with "[1]", and the object's end reaches 0, where nothing is left to write.
    template <class F> bool close(F write) {
        if (--depth_ == 0) return true;
        if (!write()) return false;
        if (depth_ == 1) finish();
        return true;
    }
    void begin() {
        buffer_.Clear();
        // A Writer takes one root value, so it is reset, with the buffer emptied, before each
        // part.
        writer_.Reset(buffer_);
        if (outerIsArray_) name_.clear();
    }
    void finish() { parts_.push_back({name_, std::string(buffer_.GetString(), buffer_.GetSize())}); }

public:
    bool outerIsArray() const { return outerIsArray_; }

private:
    std::vector<JsonPart>& parts_;
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
    std::string name_;
    int depth_ = 0;
    bool outerIsArray_ = false;
};

} // namespace

std::optional<JsonKind> splitJson(const std::string& text, std::vector<JsonPart>& parts) {
    parts.clear();
    Splitter splitter(parts);
    rapidjson::Reader reader;
    rapidjson::StringStream in(text.c_str());
    // Numbers as strings makes the reader call RawNumber, which keeps the digits; stopping when
    // done leaves the text after the first value to the loop below.
    constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;
    bool ok = !reader.Parse<kFlags>(in, splitter).IsError();
    // Only white space may follow the value, and no NUL may cut the text short.
    while (ok && in.Tell() < text.size()) {
        const char c = text[in.Tell()];
        ok = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        in.Take();
    }
    if (!ok) {
        // Parts stored before the error was met are dropped.
        parts.clear();
        return std::nullopt;
    }
    return splitter.outerIsArray() ? JsonKind::Array : JsonKind::Object;
}

std::optional<std::string> jsonString(const std::string& json) {
    if (json.empty() || json[0] != '"') return std::nullopt;
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsString()) return std::nullopt;
    // The explicit length keeps a decoded NUL character inside the string.
    return std::string(doc.GetString(), doc.GetStringLength());
}

} // namespace platform
