// DpiStagePopupSet: the sensitivity stages of one profile as the stages popup edits them. The main window fills it
// from the configuration, the popup edits it in place, and only an OK writes it back.
#pragma once

#include <cstdint>
#include <vector>

struct DpiStagePopupEntry {
    int dpi = 0;
    int dpiX = 0;
    int dpiY = 0;
    bool selected = false;
    bool enabled = false;
    bool separateXY = false;
};

struct DpiStagePopupSet {
    uint32_t min = 0;
    uint32_t max = 0;
    uint32_t step = 1;
    int stageCount = 1;    // stages in use
    int currentStage = 1;  // from 1
    std::vector<DpiStagePopupEntry> entries;  // one per stage record, in stage order
};
