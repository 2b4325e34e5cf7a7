#include "sound.h"
#include "common.h"
namespace content {
std::string build_midi(const std::vector<std::string>&, const std::string& file) { throw Failure(file + ": not yet"); }
}
