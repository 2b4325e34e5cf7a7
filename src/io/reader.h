// The reading rules shared by the save file and the data tables.
//
// A line ends at CR, which may be followed by LF (both consumed); a lone LF belongs to the
// line. Ctrl-Z ends the file. A text is the rest of the line. A number skips blanks, control
// characters and line ends, takes the run of up to 32 bytes above the space, reads it as a
// signed decimal integer and skips the rest of its line. Past the end, texts read empty and
// numbers 0.
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "io/files.h"

namespace sol {

// A file that cannot be read, or a number line that is not a number. Stops the load.
struct LoadError : std::runtime_error {
    LoadError(std::string file, int line, const std::string& what,
              ReadFault fault = ReadFault::none);
    std::string file;  // the file's name as the player knows it ("dat/my.dat")
    int line;          // 1-based, 0 when the error is about the whole file
    ReadFault fault;   // why the file could not be read; none when its content is wrong
};

class Reader {
  public:
    // `bytes` is the whole file as read; `name` is used in error messages.
    Reader(std::string bytes, std::string name);

    // Reads a whole file through read_file; a file it refuses is a LoadError.
    static Reader open(const std::filesystem::path& path, std::string name);

    std::string text();      // CP932 converted to UTF-8
    std::string raw_text();  // the same line's own bytes
    std::int32_t number();
    bool at_end() const { return pos_ >= data_.size(); }
    int line() const { return line_; }  // the line the next value starts on
    // Whether a value was asked for past the end: the file held fewer lines than read.
    bool ran_out() const { return ran_out_; }

  private:
    void end_line();
    std::string data_;
    std::string name_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool ran_out_ = false;
};

// Parses a whole run as a signed decimal 32-bit integer; false when it is not one.
bool parse_i32(std::string_view run, std::int32_t& out);

}  // namespace sol
