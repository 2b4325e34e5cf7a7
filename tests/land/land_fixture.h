// A hero on a plot of the road, its buttons as the status refresh leaves them.
#pragma once
#include <string>
#include <vector>

#include "fixture.h"

namespace sol::test {

struct LandFixture : GameFixture {
    // The hero stands on `distance` of plot `code`, refreshed, with an empty transcript.
    void stand_at(i32 distance, i32 code) {
        g.my.land[std::size_t(distance)] = code;
        g.my.distance = distance;
        refresh_status(g);
        log.clear();
    }
    // The transcript lines that start with `prefix`.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace sol::test
