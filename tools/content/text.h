#pragma once
#include <string>
#include <vector>

namespace content {

// One UTF-8 line in CP932 (glibc's "CP932"); a character CP932 cannot hold fails
// with the file and line.
std::string to_cp932(const std::string& utf8, const std::string& file, int line);

// Every line in CP932, each closed by CR LF.
std::string convert_lines(const std::vector<std::string>& lines, const std::string& file);

// The item list ("name | about | kind | value" a line, '#' lines and blank lines skipped,
// "-" as a name for an empty slot) as item.dat: four lines a record, padded with empty
// records up to `records`.
std::string convert_items(const std::vector<std::string>& lines, const std::string& file,
                          int records);

}  // namespace content
