#include "app/programbody.h"

#include <QApplication>
#include <QMainWindow>

namespace stelvane {

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Stelvane 3.06");
    QMainWindow window;
    window.setWindowTitle("Stelvane 3.06");
    window.show();
    return app.exec();
}

} // namespace stelvane
