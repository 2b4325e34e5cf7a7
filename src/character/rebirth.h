// Rebirth into another job, at a temple: the rebirth box and its job buttons.
#pragma once
#include <array>
#include <string_view>

#include "core/game.h"

namespace sol {

// A job the rebirth box offers: its button, the stones that must be held (need) and those
// taken (take), and the points it gives. Its caption and hint are its button's.
struct JobOffer {
    i32 job;
    std::string_view button;
    i32 need, take, bonus;
};

// Jobs 1..27, in the order of their index (job 0, the starting job, has no button).
extern const std::array<JobOffer, 27> kJobOffers;

// The temple's "転生": the window widens, the box covers the play area, and the groups and
// buttons a hero has earned are shown, each decided now for as long as the box stays open.
void open_job_box(Game& g);

// The job button of job k (1..27): the question, the stones and the points.
void rebirth(Game& g, i32 k);

// One click per job button, by the button's name.
void Button2Click(Game& g);
void bbClick(Game& g);
void Button4Click(Game& g);
void Button6Click(Game& g);
void Button7Click(Game& g);
void Button8Click(Game& g);
void Button13Click(Game& g);
void Button10Click(Game& g);
void Button11Click(Game& g);
void Button5Click(Game& g);
void Button9Click(Game& g);
void Button12Click(Game& g);
void job_ex_bClick(Game& g);
void buttunClick(Game& g);
void Button21Click(Game& g);
void Button22Click(Game& g);
void Button23Click(Game& g);
void Button24Click(Game& g);
void job_b3Click(Game& g);
void job_b4Click(Game& g);
void Button43Click(Game& g);
void Button44Click(Game& g);
void Button35Click(Game& g);
void Button36Click(Game& g);
void Button37Click(Game& g);
void Button38Click(Game& g);
void job_b6Click(Game& g);

// 戻る: the box closes and the window narrows again.
void Button14Click(Game& g);

}  // namespace sol
