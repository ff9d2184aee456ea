/*
 * Turns a recorded run into ordinary options and script input. The version and save checks come
 * before the first change to the options, and options.saveDigest must be filled in before the
 * call.
 */
#include "ReplayOption.h"

#include "Classes/Autoplay/Replay.h"

namespace zephra {

bool applyReplay(Options& options, GameScript& script, std::string& error)
{
    Zephra::ReplayRecord record;
    std::string why;
    if (!Zephra::loadReplay(options.replayPath, record, &why)) {
        error = options.replayPath + ": " + why;
        return false;
    }
    if (record.version != ZEPHRA_VERSION) {
        error = options.replayPath + ": recorded with version " + record.version + ", this is version " +
                ZEPHRA_VERSION;
        return false;
    }
    if (record.save != options.saveDigest) {
        error = options.replayPath + ": the save it started from (" + record.save +
                ") is not the one in the data folder (" + options.saveDigest + ")";
        return false;
    }
    options.seedSet = record.seedSet;
    options.seed = record.seed;
    // A record with stage 0 starts no battle by itself.
    options.stageSet = record.stage > 0;
    options.stage = record.stage;
    options.loadout = record.loadout;
    options.framesSet = true;
    options.frames = record.frames;
    // The options are already overwritten here, so after a failure the caller must not start the
    // run.
    if (!script.parse(Zephra::scriptText(record.events), &why)) {
        error = options.replayPath + ": " + why;
        return false;
    }
    return true;
}

} // namespace zephra
