// The player's settings (the window's zoom): a small text file of KEY=VALUE lines under
// [section] headers, the form the game has always kept them in, so a kept choice reads on.
// It is read and written through the game's own file routines: only a regular file of at
// most 64 KB is read (a FIFO never hangs the start), and a write is a new file renamed over
// the old (a link planted there is replaced, never followed). No lock is ever waited on.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sol {

constexpr std::size_t kMaxSettingsBytes = std::size_t(64) << 10;

// $XDG_CONFIG_HOME/solberion/solberion.conf (a relative one is ignored), else
// $HOME/.config/solberion/solberion.conf; empty when neither is an absolute path.
std::filesystem::path settings_file(const char* xdg_config_home, const char* home);
// The same, from this process's environment.
std::filesystem::path settings_file();

struct SettingRead {
    std::optional<std::string> value;  // nothing when the file or the key is not there
    std::string fault;                 // why the file was refused, or empty
};
// The value of `key` ("section/name") in the settings file.
SettingRead read_setting(const std::filesystem::path& file, std::string_view key);

// Sets `key` ("section/name") to `value`, keeping the file's other lines (a file that could
// not be read is started anew). Empty on success, else why not.
std::string write_setting(const std::filesystem::path& file, std::string_view key,
                          std::string_view value);

}  // namespace sol
