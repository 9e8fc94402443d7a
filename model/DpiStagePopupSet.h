#pragma once
#include <cstdint>
#include <vector>

// One stage as the sensitivity-stages popup edits it.
struct DpiStagePopupEntry {
    int dpi = 0;
    int dpiX = 0;
    int dpiY = 0;
    bool selected = false;
    bool enabled = false;
    bool separateXY = false;
};

// The stage set that the main window fills from the current profile, lends to the sensitivity-stages popup and,
// on OK, writes back: the range and step, the stages in use, the current stage (1-based) and one entry per stage.
struct DpiStagePopupSet {
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t step = 0;
    int stageCount = 0;
    int currentStage = 0;
    std::vector<DpiStagePopupEntry> entries;
};

// Gives the entries from position stageCount up to the fifth (0-based 4) the default value of their position
// in dpi, dpiX and dpiY, with their flags cleared; the entries in use keep their values.
void FillDefaultDpiStages(DpiStagePopupSet& set);
