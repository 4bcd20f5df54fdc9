// The forms' small shared steps: an interface text as a control shows it, and a control
// given the name the forms know it by.
#pragma once

#include "platform/codepage.h"
#include "workspace/workspace.h"

#include <QObject>
#include <QString>

namespace stelvane {

inline QString InterfaceText(const Workspace& ws, int n) {
    return fromCp1252(ws.GetLangText(n));
}

template <typename W> W* Named(W* object, const char* name) {
    object->setObjectName(name);
    return object;
}

} // namespace stelvane
