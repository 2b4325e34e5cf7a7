#pragma once
#include <string>
#include <vector>

namespace content {

// Reads the picture sources in order, writes every cg picture as cg_dir/NAME.bmp, the
// built-in ones into the header at header_path, and the list of written files.
void build_art(const std::vector<std::string>& sources, const std::string& cg_dir,
               const std::string& header_path, const std::string& list_path);

// Writes the square picture `name` as out_dir/SIZE.png for every size, enlarged by whole
// times with the pixels kept sharp; black is transparent.
void build_icon(const std::vector<std::string>& sources, const std::string& name,
                const std::string& out_dir, const std::vector<int>& sizes);

}  // namespace content
