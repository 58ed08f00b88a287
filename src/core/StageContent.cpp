/*
 * Answers which stages are playable by looking up a stage's scene name in the content.
 */
#include "src/core/StageContent.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "src/core/ValueData.h"

bool StageContent::IsBuilt(int stageNo) {
    // The range check is needed because GetStageName clamps: stage 37 would otherwise be answered
    // as stage 36.
    if (stageNo < 1 || stageNo > ValueData::STAGE_NUM || !engine::Runtime::Exists()) return false;
    return engine::Runtime::Current().Content().HasScene(ValueData::GetStageName(stageNo));
}

bool StageContent::IsLastPlayable(int stageNo) { return stageNo >= ValueData::STAGE_NUM || !IsBuilt(stageNo + 1); }
