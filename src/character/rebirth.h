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

// Jobs 1..27, in the order of their index (job 0, the starting job, has no button). It is
// the one list of the job buttons: the gate runs rebirth(g, job) for a click on `button`.
extern const std::array<JobOffer, Job::last> kJobOffers;

// The offer of a job button by the button's name, or nullptr.
const JobOffer* job_offer(std::string_view button);

// The temple's "転生": the window widens, the box covers the play area, and the groups and
// buttons a hero has earned are shown, each decided now for as long as the box stays open.
void open_job_box(Game& g);

// The job button of job k (Job::knight..Job::last): the question, the stones and the points.
void rebirth(Game& g, i32 k);

// 戻る: the box closes and the window narrows again.
void Button14Click(Game& g);

}  // namespace sol
