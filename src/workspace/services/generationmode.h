// The three ways a generation run writes the project's pages: the two previews into the
// work folder and the publication into a site folder. The preview command, the project
// settings and the publish run choose one; the page table names the pages by it.
#pragma once

namespace stelvane {

enum class GenerationMode {
    PreviewByNumber, // a preview whose pages are named <n>.html, in a window of its own
    Preview,         // the preview command's: the pages under their own file names
    Publish,         // the site: media copied beside the pages, addresses relative
};

} // namespace stelvane
