// solberion-content: the builder that turns the editable sources under data/ into the
// run-time files of dat/ and cg/.
//   solberion-content table  SRC.txt OUT.dat       UTF-8 lines -> CP932, CR LF
//   solberion-content names  SRC.txt OUT.dat       enemy names -> name.dat (kinds 0..99)
//   solberion-content items  SRC.txt OUT.dat       item list -> item.dat (513 records)
//   solberion-content translated table|names|items|story JA.txt TR.txt OUT.dat
//                                                  a translation of a Japanese source, built
//                                                  like it, paired with it row for row
//   solberion-content art    CG_DIR HEADER LIST SRC...   pictures -> cg/*.bmp + built-ins
//   solberion-content icon   NAME OUT_DIR SIZES SRC...  picture NAME -> OUT_DIR/SIZE.png
//   solberion-content wav    SRC.txt OUT.wav       sound recipe -> PCM WAVE
//   solberion-content midi   SRC.txt OUT.mid       note notation -> Standard MIDI File
#include <cstdio>
#include <string>
#include <vector>

#include "art.h"
#include "common.h"
#include "sound.h"
#include "text.h"

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() == 3 && a[0] == "table") {
            content::write_file(a[2], content::convert_lines(content::read_lines(a[1]), a[1]));
        } else if (a.size() == 3 && a[0] == "names") {
            content::write_file(a[2], content::convert_names(content::read_lines(a[1]), a[1], 100));
        } else if (a.size() == 3 && a[0] == "items") {
            content::write_file(a[2], content::convert_items(content::read_lines(a[1]), a[1], 513));
        } else if (a.size() == 5 && a[0] == "translated") {
            const std::vector<std::string> ja = content::read_lines(a[2]);
            const std::vector<std::string> tr = content::read_lines(a[3]);
            const content::Source j{ja, a[2]}, t{tr, a[3]};
            std::string out;
            if (a[1] == "table") {
                out = content::convert_translated_lines(j, t);
            } else if (a[1] == "names") {
                out = content::convert_translated_names(j, t, 100);
            } else if (a[1] == "items") {
                out = content::convert_translated_items(j, t, 513);
            } else if (a[1] == "story") {
                out = content::convert_translated_story(j, t);
            } else {
                throw content::Failure("not a kind of source: " + a[1]);
            }
            content::write_file(a[4], out);
        } else if (a.size() >= 5 && a[0] == "art") {
            content::build_art({a.begin() + 4, a.end()}, a[1], a[2], a[3]);
        } else if (a.size() >= 5 && a[0] == "icon") {
            std::vector<int> sizes;
            for (const std::string& w : content::split_ws(a[3])) {
                int n = 0;
                if (!content::parse_int(w, n) || n < 1 || n > 1024)
                    throw content::Failure("not an icon size: " + w);
                sizes.push_back(n);
            }
            content::build_icon({a.begin() + 4, a.end()}, a[1], a[2], sizes);
        } else if (a.size() == 3 && a[0] == "wav") {
            content::write_file(a[2], content::build_wav(content::read_lines(a[1]), a[1]));
        } else if (a.size() == 3 && a[0] == "midi") {
            content::write_file(a[2], content::build_midi(content::read_lines(a[1]), a[1]));
        } else {
            std::fprintf(
                stderr,
                "usage: solberion-content table|names|items|translated|art|icon|wav|midi ...\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solberion-content: %s\n", e.what());
        return 1;
    }
    return 0;
}
