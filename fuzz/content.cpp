// One source reader of the content builder on any bytes (chosen at build time by
// SOLBERION_VERB, a verb of solberion-content): it builds or refuses, and a refusal of its
// own names the source.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "art.h"
#include "common.h"
#include "sound.h"
#include "text.h"

namespace {

// The input as a file the builder opens by name, kept in memory.
std::string as_file(const std::uint8_t* data, std::size_t size) {
    static int fd = ::memfd_create("source", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    if (size > 0 && ::pwrite(fd, data, size, 0) != ssize_t(size)) std::abort();
    return "/proc/self/fd/" + std::to_string(fd);
}

const std::string& out_dir() {
    // under TMPDIR, which scripts/fuzz.sh points into the folder it removes at the end
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/solberion-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string src = as_file(data, size);
    constexpr std::string_view verb = SOLBERION_VERB;
    try {
        if (verb == "art") {
            content::build_art({src}, out_dir(), out_dir() + "/art.h", "");
            return 0;
        }
        const std::vector<std::string> lines = content::read_lines(src);
        if (verb == "table") content::convert_lines(lines, src);
        if (verb == "names") content::convert_names(lines, src, 100);
        if (verb == "items") content::convert_items(lines, src, 513);
        if (verb == "wav") content::build_wav(lines, src);
        if (verb == "midi") content::build_midi(lines, src);
    } catch (const content::Failure& e) {
        if (std::string_view(e.what()).rfind(src, 0) != 0) std::abort();  // names its source
    } catch (const std::exception&) {
        // refused as the builder's own main refuses it, with the library's message
    }
    return 0;
}
