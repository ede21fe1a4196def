// What the replay tests share: a private copy of the data folder and playing in a fresh process.
#pragma once

#include <functional>
#include <string>
#include <vector>

// True when the built data folder is there to start the game from.
bool HaveGameData();

// A folder of links to the data files, without the record file, so that the game's "dat.bin"
// stays private to the caller.
std::string PrivateDataCopy(const std::string& name);

// Runs body in a fresh child process (a process of its own has its own frame-loop statics and GL
// window) and returns what it returned. ok is false when the child failed or died. The child is
// the test program started again on the calling test alone, so everything the test does before
// this call is done again there, and must come out the same.
struct ChildResult {
  bool ok = false;
  std::string text;
};
ChildResult RunInChild(const std::string& name, const std::function<std::string()>& body);

// In the child: opens the GL window at the replay's size, starts the game in `data` and plays
// the replay file; gives the final dump, or "ERROR: ..." and why.
std::string PlayCaseFile(const std::string& path, const std::string& data);

// In the child: as PlayCaseFile, but after every frame the game is saved (game/save_format.h),
// the game being played is thrown away (a fresh state but for the record, which is not the save's;
// the effects that only show cleared; the holes placed from the layout as start-up places them) and the save read back in its place before
// the next frame; gives the final dump, or "ERROR: ..." naming the frame whose save was refused.
std::string PlayCaseFileResumedEveryFrame(const std::string& path, const std::string& data);

// In the child: starts the game in `data` once, then plays the replay files one after another
// (the window resized to each), giving each one's final dump in order; or one "ERROR: ...".
std::vector<std::string> PlayCaseFilesAfterOneStart(const std::vector<std::string>& paths,
                                                    const std::string& data);
