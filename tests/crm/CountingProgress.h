#pragma once

#include "crm/ProgressIndicator.h"

// Counts how often a repository showed and closed its busy indicator.
class CountingProgress : public ProgressIndicator
{
public:
    int shown = 0;
    int hidden = 0;
    void showProgress() override { ++shown; }
    void hideProgress() override { ++hidden; }
    bool balanced() const { return shown == 1 && hidden == 1; }
};
