#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text` as one JSON document without throwing. On failure returns false, leaves `out`
// discarded and sets `error` to one line with the line and column, for example
// "parse error at line 3, column 7: syntax error while parsing object - unexpected '}'".
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);

// Describes a JSON value for an error message: `string "fast"`, `number 2.5`, `an array`.
std::string DescribeJson(const nlohmann::json& value);

}  // namespace engine
