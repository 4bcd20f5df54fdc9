// A control given the name the forms know it by: the windows and the tests find it by that name.
#pragma once

#include <QObject>

namespace stelvane {

template <typename W> W* Named(W* object, const char* name) {
    object->setObjectName(name);
    return object;
}

} // namespace stelvane
