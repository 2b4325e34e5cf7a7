/*
 * Walks the bytes of a file held in memory, giving out one line per call as text or as a number,
 * so the caller must ask in the order the file stores them. Position and line count are shared by
 * all reads, and end_line moves both. Running out yields an empty text or 0 and sets ran_out_,
 * while a malformed number throws LoadError.
 */
#include "io/reader.h"

#include "io/codec.h"

namespace sol {

LoadError::LoadError(std::string f, int l, const std::string& w, ReadFault why)
    : std::runtime_error(w), file(std::move(f)), line(l), fault(why) {}

Reader::Reader(std::string bytes, std::string name)
    : data_(std::move(bytes)), name_(std::move(name)) {
    // Content stops at the first 1A byte. CP932 never uses it as a second byte, so no character is
    // split.
    auto z = data_.find('\x1A');
    if (z != std::string::npos) data_.resize(z);
}

Reader Reader::open(const std::filesystem::path& path, std::string name) {
    FileRead f = read_file(path);
    if (!f.ok()) throw LoadError(name, 0, fault_text(f), f.fault);
    return Reader(std::move(f.bytes), std::move(name));
}

void Reader::end_line() {
    // the line ends at CR (an LF after it belongs to the same end); a lone LF does not end it
    auto cr = data_.find('\r', pos_);
    if (cr == std::string::npos) {
        pos_ = data_.size();
        return;
    }
    pos_ = cr + 1;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    ++line_;
}

std::string Reader::raw_text() {
    if (at_end()) {
        ran_out_ = true;
        return {};
    }
    auto cr = data_.find('\r', pos_);
    std::size_t stop = cr == std::string::npos ? data_.size() : cr;
    std::string out = data_.substr(pos_, stop - pos_);
    end_line();
    return out;
}

std::string Reader::text() {
    return utf8_from_cp932(raw_text());
}

std::int32_t Reader::number() {
    // Blank lines are skipped too; a CR goes through end_line so that the line count stays right.
    while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= ' ') {
        if (data_[pos_] == '\r') {
            end_line();
        } else {
            ++pos_;
        }
    }
    if (at_end()) {
        ran_out_ = true;
        return 0;
    }
    std::size_t start = pos_;
    // The run stops at a blank or after 32 bytes, and end_line drops the rest: "12 abc" reads as
    // 12.
    while (pos_ < data_.size() && pos_ - start < 32 &&
           static_cast<unsigned char>(data_[pos_]) > ' ')
        ++pos_;
    std::string_view run = std::string_view(data_).substr(start, pos_ - start);
    std::int32_t v = 0;
    if (!parse_i32(run, v)) {
        std::string shown = utf8_from_cp932(run);
        // Thrown before end_line, so line_ still names the offending line.
        throw LoadError(name_, line_, "数値として読めません: \"" + shown + "\"");
    }
    end_line();
    return v;
}

bool parse_i32(std::string_view run, std::int32_t& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < run.size() && (run[i] == '-' || run[i] == '+')) neg = run[i++] == '-';
    if (i == run.size()) return false;
    std::int64_t v = 0;
    for (; i < run.size(); ++i) {
        if (run[i] < '0' || run[i] > '9') return false;
        v = v * 10 + (run[i] - '0');
        // Checked at each digit, so the 64-bit value can't overflow. 2147483648 passes here
        // because it is valid after a minus; the check below refuses it when positive. On failure
        // out is left untouched.
        if (v > 2147483648LL) return false;
    }
    if (neg) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace sol
