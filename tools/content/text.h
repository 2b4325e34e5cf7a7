#pragma once
#include <string>
#include <vector>

namespace content {

// One UTF-8 line in CP932 (glibc's "CP932"); a character CP932 cannot hold fails
// with the file and line.
std::string to_cp932(const std::string& utf8, const std::string& file, int line);

// Every line in CP932, each closed by CR LF.
std::string convert_lines(const std::vector<std::string>& lines, const std::string& file);

// The lines of a table whose records carry their index: "index | field | ..." as `shape`
// names them, '#' lines and blank lines skipped. Indices rise from line to line and stay
// below `records`, so a line inserted or moved stops the build instead of moving the
// records after it (saves hold counts by item index). The index is not among `fields`.
struct Record {
    int line = 0;
    int index = 0;
    std::vector<std::string> fields;
};
std::vector<Record> read_records(const std::vector<std::string>& lines, const std::string& file,
                                 const std::string& shape, int records);

// The enemy names ("index | name") as name.dat: one line an index up to the last one
// written, an index left out being an empty line.
std::string convert_names(const std::vector<std::string>& lines, const std::string& file,
                          int records);

// The item list ("index | name | about | kind | value", "-" as a name for an empty slot)
// as item.dat: four lines a record, an index left out and the rest up to `records` being
// empty records.
std::string convert_items(const std::vector<std::string>& lines, const std::string& file,
                          int records);

// A translation of a Japanese source, built beside it: the same rows at the same indices,
// only the display texts changed. Each takes the Japanese source (`ja`, read from `ja_file`)
// and its translation, and stops the build at the first row that does not pair.
struct Source {
    const std::vector<std::string>& lines;
    const std::string& file;
};

// A plain table: line for line; an empty line and the line "end" (the staff roll's last)
// stay as they are in the Japanese.
std::string convert_translated_lines(const Source& ja, const Source& tr);

// The enemy names: the same indices as the Japanese.
std::string convert_translated_names(const Source& ja, const Source& tr, int records);

// The items: the translation's lines are "index | name | about", at the Japanese indices,
// "-" where the Japanese keeps an empty slot; the kind and the value are the Japanese
// ones, written once. Names stay unique, as the item list finds a record by its name.
std::string convert_translated_items(const Source& ja, const Source& tr, int records);

// A story scene: line for line; the commands, and the arguments of "hai", "mid", "end"
// and "clear", are the Japanese ones; a spoken text is translated, and is never empty
// where the Japanese speaks.
std::string convert_translated_story(const Source& ja, const Source& tr);

}  // namespace content
