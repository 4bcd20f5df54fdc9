// What the browser module gives the long text preview: Qt WebEngine, with the profile and
// page the preview needs, in a shared module loaded at the first page the preview shows
// (platform/modules), so that the program starts without the browser's libraries.
#pragma once

#include <functional>
#include <optional>
#include <string>

class QUrl;
class QWidget;

namespace stelvane {

class BrowserModule {
public:
    // Why WebEngine cannot run in this process, in English for the error output; nothing
    // when it can.
    virtual std::optional<std::string> obstacle() = 0;
    // A browser view inside `parent`, showing nothing yet; `pageProcessFailed` is called
    // when its page process ends abnormally.
    virtual QWidget* makeView(QWidget* parent, std::function<void()> pageProcessFailed) = 0;
    // Shows `url` in a view made by makeView.
    virtual void show(QWidget* view, const QUrl& url) = 0;

protected:
    ~BrowserModule() = default;
};

// The module's file name and its entry, a function returning its BrowserModule.
inline constexpr const char* kBrowserModuleName = "stelvane-browser";
inline constexpr const char* kBrowserModuleEntry = "stelvane_browser_module";

} // namespace stelvane
