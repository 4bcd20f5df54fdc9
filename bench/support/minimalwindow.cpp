// The start-up benchmark's lower bound: a minimal Qt Widgets window with a menu bar, built
// with the program, as large as the program's (--size WxH: a larger window costs more to
// draw, which no program of that size escapes). With --share-contexts it sets the
// attribute the long text preview's browser wants before the application, to measure what
// that costs alone.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    int width = 800, height = 600;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--share-contexts") == 0) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        if (std::strcmp(argv[k], "--size") == 0 && k + 1 < argc) std::sscanf(argv[++k], "%dx%d", &width, &height);
    }
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("File");
    window.resize(width, height);
    window.show();
    return app.exec();
}
