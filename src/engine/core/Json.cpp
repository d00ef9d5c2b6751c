#include "engine/core/Json.h"

#include "engine/core/Printable.h"

namespace engine {

namespace {

// The DOM parser only says that parsing failed; a second pass with this handler recovers the
// parser's own message, which names the line and column.
class ParseErrorCatcher : public nlohmann::json::json_sax_t {
public:
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The message quotes the text last read, which may hold any byte.
        message = Printable(e.what());
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto end = message.find("] "); message.rfind('[', 0) == 0 && end != std::string::npos) {
            message.erase(0, end + 2);
        }
        return false;
    }
};

// JSON's own escapes leave DEL as it is; Printable takes it.
std::string Quote(const std::string& text) {
    return Printable(
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!out.is_discarded()) {
        return true;
    }
    ParseErrorCatcher catcher;
    nlohmann::json::sax_parse(text.begin(), text.end(), &catcher);
    error = catcher.message.empty() ? "not valid JSON" : catcher.message;
    return false;
}

std::string DescribeJson(const nlohmann::json& value) {
    constexpr size_t kMaxShown = 32;
    switch (value.type()) {
        case nlohmann::json::value_t::string: {
            std::string text = value.get<std::string>();
            bool cut = text.size() > kMaxShown;
            if (cut) {
                size_t end = kMaxShown;
                // Back up to the start of a UTF-8 sequence so the excerpt stays valid text.
                while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                    --end;
                }
                text.resize(end);
            }
            return "string " + Quote(text) + (cut ? "..." : "");
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "number " + value.dump();
        case nlohmann::json::value_t::boolean:
            return value.dump();
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "null";
    }
}

}  // namespace engine
