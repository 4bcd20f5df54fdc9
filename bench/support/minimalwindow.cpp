// The start-up benchmark's lower bound: a minimal Qt Widgets window with a menu bar, built
// with the program. With --share-contexts it sets the attribute the long text preview's
// browser wants before the application, to measure what that costs alone.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--share-contexts") == 0)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("File");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
