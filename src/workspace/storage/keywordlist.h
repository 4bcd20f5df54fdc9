// The keyword list MOTS.KTG of the work folder: one KeywordRecord per keyword of the
// page's keyword index, each naming the page and column it leads to. Entries are appended
// at the end of the file and deleted in place (the keyword emptied); free slots are never
// reused, so an entry keeps its record number for as long as it lives.
#pragma once

#include "workspace/workspace.h"

#include <string>
#include <vector>

namespace stelvane {

// Opens the list through the shared Keywords store, creating it empty when it is missing.
// It stays open until CloseKeywordList.
void OpenKeywordList(Workspace& ws);
void CloseKeywordList(OpenPageFiles& files);

// The record numbers of the live entries, in file order. The list must be open.
std::vector<long> LiveKeywordRecords(OpenPageFiles& files);

// A typed entry that cannot be stored: the interface text that says why and the field
// to correct. `text` 0 means the entry can be stored.
enum class KeywordField { Keyword, Page, Column };
struct KeywordRefusal {
    int text = 0;
    KeywordField field = KeywordField::Keyword;
    explicit operator bool() const { return text != 0; }
};

// The keywords of the live entries, for the keyword index dialog's preview (interface
// text 460 alone when there is none); creates the list file when it is missing and
// leaves it closed.
std::vector<std::string> LoadKeywordCombo(Workspace& ws);

// Checks a typed entry: a keyword (text 34), the number of a live page of the project
// (text 35 when empty, 898 otherwise) and an optional column from 1 to 50 (text 899).
// The page and column end up in scripts of the generated pages, so nothing but a whole
// number is ever stored there.
KeywordRefusal CheckKeywordEntry(Workspace& ws, const KeywordRecord& typed);

// Stores a checked entry, with the page and column in their plain decimal form: over
// record `record`, or appended at the end of the file when `record` is 0. Marks the
// project modified and every page out of date. Returns the record written.
long StoreKeyword(Workspace& ws, long record, const KeywordRecord& typed);

// Frees the entry in place: its keyword emptied, the other fields kept; marks the project
// as StoreKeyword does.
void DeleteKeyword(Workspace& ws, long record);

} // namespace stelvane
