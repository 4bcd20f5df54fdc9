// The page action file <n>.ACT (every element placed on page n, free slots included,
// edited in place) and the page play file <n>.JOU (the live elements in grid order, read
// by the generator, the positioning editor and the storyboard), kept in step with the
// element grid; the rebuild list; the page choice list.
//
// This folder, workspace/storage, is the document on disk: the open project's record files
// (page action and play files, page table, keyword list), the archive and the project's
// files, the settings files, the work folder's record, and where media and chosen files
// are found. It may include the document model and the services, never the edit commands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workspace/workspace.h"

namespace stelvane {

// Opens <n>.ACT of the current page and loads the grid from it; a page without one gets
// a copy of its play file (an opened project's pages have only theirs) or an empty one.
void OpenPageForEditing(Workspace& ws, int page);
// Fills the grid, the used-column marks and the per-row position tables.
void LoadGridFromActionFile(Workspace& ws);
// Marks the project modified, puts the page on the rebuild list, compacts the action file
// and rewrites <n>.JOU in grid order.
void WritePlayFile(Workspace& ws, int page);
// The same for the current page's action records held in memory: the action file is
// replaced by them compacted.
void WritePageFiles(Workspace& ws, int page, const std::vector<ElementRecord>& actions);
// The records a compaction keeps: the live ones, in their order.
std::vector<ElementRecord> CompactedRecords(const std::vector<ElementRecord>& actions);
// The records a play file holds for these action records: one per non-empty grid cell, by
// column then row, the first live record of the cell.
std::vector<ElementRecord> PlayFileRecordsInGridOrder(const EditorState& editor, const std::vector<ElementRecord>& actions);
// Drops the free records of the current page's action file and reopens it.
void CompactActionFile(Workspace& ws);
// Open the current page's action or play file for an element dialog. On a
// missing file they show interface text 19 and return false: the caller then closes.
bool OpenActionFile(Workspace& ws);
bool OpenPlayFile(Workspace& ws);
// The current page's play file read whole (records 1 to its end) and closed again; nothing
// when it is missing (interface text 19 is shown).
std::optional<std::vector<ElementRecord>> ReadPlayFileRecords(Workspace& ws);
// The play file of a page read whole through a file of its own, so that the open page
// files keep their records and cursors; no records when the page has no play file.
std::vector<ElementRecord> ReadPagePlayFile(const ProgramFolders& folders, int page);
// Rebuilds the play file from the play file itself (after an element was written there
// only, for positioning) and restores the action file as it was. A copy or rename that
// fails raises FileError once the action file is back as it was.
void RefreshPlayFile(Workspace& ws);
// Gives the row's next element after `column` the new box when it is a disappear marker.
void UpdateNextDisappearRectInActionFile(Workspace& ws, int row, int column, int left, int top, int width, int height);
void UpdateNextDisappearRectInPlayFile(Workspace& ws, int row, int column, int left, int top, int width, int height);

void MarkCurrentPageDirty(Workspace& ws);
void ListAllPagesForBuild(OpenPageFiles& files);

// Refills the page choices; -100 selects the first live page and makes it current.
void FillPageCombo(Workspace& ws, int page);
int PageNumberOfComboItem(const std::string& item);
// The user chose item `index` of the page choices: that page becomes current and opens.
void ChoosePageFromCombo(Workspace& ws, int index);
void ClearPageGrid(EditorState& editor);

// The record number of the element of cell (column, row) in an action or play file: the
// first live record from record 1 with that row and column; -1 when there is none.
long FindCellRecord(PageStoreFile<ElementRecord>& file, int column, int row);

// The label a grid cell shows for an element: the whole content for rows 30 to 60,
// only the file name for the others.
std::string CellLabelOf(const ElementRecord& record);

} // namespace stelvane
