// The program's modules: the parts loaded only when first needed, so that a start pays
// for none of them (the long text preview's browser, Qt WebEngine; the media player, Qt
// Multimedia). Each is a shared object, beside the executable in a build folder and in
// the installed module folder (lib/stelvane/modules) of an installation, loaded at its first use
// and kept for the process's life. A module gives one entry: a function returning the
// interface its users declare.
#pragma once

#include <string>

namespace stelvane {

// The address of the function `entry` of module `name` (the file <name>.so), the module
// loaded at the first call; null, with `reason` in English for the error output, when the
// module or its entry cannot be loaded.
void* ModuleEntry(const std::string& name, const char* entry, std::string& reason);

// The interface the function `entry` of module `name` returns (`Interface* entry()`),
// asked once per interface; none, with the reason, when the module cannot be loaded.
template <class Interface> Interface* ModuleInterface(const char* name, const char* entry, std::string& reason) {
    static std::string failure;
    static Interface* const found = [&]() -> Interface* {
        std::string why;
        using Entry = Interface* (*)();
        const auto function = reinterpret_cast<Entry>(ModuleEntry(name, entry, why));
        if (!function) failure = "the module " + std::string(name) + " cannot be loaded: " + why;
        return function ? function() : nullptr;
    }();
    reason = failure;
    return found;
}

// Where a program run from another folder of the build (tests, benchmarks) finds the
// modules: searched before the executable's own folders.
void SetModuleFolder(const std::string& nativeFolder);

} // namespace stelvane
