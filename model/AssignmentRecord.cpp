/*
 * Builds a record from all-zero parameters and stores the id only for macros, profiles and
 * launches; id words passed with another function are ignored.
 */
#include "model/AssignmentRecord.h"

AssignmentRecord BuildAssignmentRecord(int32_t function, uint32_t id0, uint32_t id1, uint32_t id2, uint32_t id3)
{
    AssignmentRecord rec;
    rec.function = function;
    switch (function) {
    case BF_MACRO:
        rec.SetTargetId(MakeObjectId(id0, id1, id2, id3));
        rec.playMode = 1;
        rec.repeatCount = 0;
        break;
    case BF_PROFILE:
    case BF_LAUNCH: rec.SetTargetId(MakeObjectId(id0, id1, id2, id3)); break;
    default: break;
    }
    return rec;
}
