// The ranking file 投稿.txt: the hero's figures, rank word and titles.
#pragma once
#include <string>

#include "core/game.h"

namespace sol {

// The ranking file's rank word and titles line.
std::string ranking_rank(const Game& g);
std::string title_line(const Game& g);
std::string ranking_text(const Game& g);  // the nine lines, UTF-8, CR LF

}  // namespace sol
