#pragma once

#include "store/QKDynamicArray.h"

#include <array>
#include <vector>

// A stage value: a duration in days, also the element's key.
using QKStage = double;

// The learner's review stages, in ascending order when built by Put.
class clsQKStages final : public QKDynamicArray<QKStage> {
public:
    // The stage editor's initial lines, which become the stage table of every new file set.
    static const std::array<const char*, 13> DefaultStageTexts;
    static std::vector<QKStage> DefaultValues();
};
