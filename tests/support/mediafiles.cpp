#include "support/mediafiles.h"

#include <QProcess>
#include <QStandardPaths>

namespace stelvane::testing {

bool MakeTestVideo(const std::string& nativePath, int width, int height, int frames) {
    const QString launcher = QStandardPaths::findExecutable("gst-launch-1.0");
    if (launcher.isEmpty()) return false;
    const QString caps =
        QString("video/x-raw,width=%1,height=%2,framerate=25/1").arg(width).arg(height);
    // A browser plays WebM (VP8); the desktop's media layer reads either.
    const bool webm = QString::fromStdString(nativePath).endsWith(".webm", Qt::CaseInsensitive);
    QStringList encoder = webm ? QStringList{"vp8enc", "!", "webmmux"} : QStringList{"jpegenc", "!", "avimux"};
    return QProcess::execute(launcher, QStringList{"-q", "videotestsrc", "num-buffers=" + QString::number(frames),
                                                   "!", caps, "!"} +
                                           encoder +
                                           QStringList{"!", "filesink", "location=" + QString::fromStdString(nativePath)}) == 0;
}

} // namespace stelvane::testing
