// The work folder's record: which project the work folder holds (its file, or the untitled
// project), whether it changed since it was saved, the archive it could not unpack whole.
// It lies beside the work folder (".stelvane-base.work") and is written whenever a project
// is opened, started or saved there and whenever its modified state changes, flushed when
// it tells of modified work or replaces or removes a record that did; a normal end removes
// it with the work. A start that finds one saying "modified" knows the
// work folder holds the unsaved work of a copy that died, and offers it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace stelvane {

class Workspace;
struct ProgramFolders;

struct WorkFolderRecord {
    bool untitled = true;
    std::string project; // the project file (Windows form); empty when untitled
    bool modified = false;
    std::string incompleteArchive;
    std::int64_t written = 0; // when the record was written, in seconds since 1970
};

// The record's place, beside the work folder, hidden, so the work folder's emptying, the
// project file list and the archive never meet it.
std::string WorkFolderRecordPath(const ProgramFolders& folders);
// Writes the record of the open project, when this workspace keeps one
// (ws.project.KeepsWorkRecord); silent when it cannot (it only helps a later start).
void WriteWorkFolderRecord(const Workspace& ws);
// The record found in the program folder; nothing when there is none or it cannot be read.
std::optional<WorkFolderRecord> ReadWorkFolderRecord(const ProgramFolders& folders);
void RemoveWorkFolderRecord(const ProgramFolders& folders);
// When the work of the work folder last changed: the newest of its page table, page files,
// keyword list and settings, and never before the record was written.
std::int64_t LastWorkChange(const ProgramFolders& folders, const WorkFolderRecord& record);

} // namespace stelvane
