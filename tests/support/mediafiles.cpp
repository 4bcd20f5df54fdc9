/*
 * Puts together a GStreamer command line from a picture branch and an optional sound branch that
 * meet in one muxer, then runs it and waits for it to end. The format's ending picks both encoders
 * and the muxer together, as each container takes only certain codecs.
 */
#include "support/mediafiles.h"

#include <QProcess>
#include <QStandardPaths>

namespace stelvane::testing {

bool MakeTestVideo(const std::string& nativePath, int width, int height, int frames, TestVideoLook look) {
    const QString launcher = QStandardPaths::findExecutable("gst-launch-1.0");
    if (launcher.isEmpty()) return false;
    const QString path = QString::fromStdString(nativePath);
    const QString format = look.format ? QString(look.format) : path;
    const auto endsWith = [&](const char* ending) { return format.endsWith(ending, Qt::CaseInsensitive); };
    QStringList video{"videotestsrc", "num-buffers=" + QString::number(frames)};
    // The top byte makes the colour opaque, and the property is passed in decimal: 0xFF0000
    // becomes 4294901760. Black is 0, so only negative values mean the test pattern.
    if (look.colour >= 0)
        video << "pattern=solid-color" << "foreground-color=" + QString::number(0xFF000000u | unsigned(look.colour));
    video << "!" << QString("video/x-raw,width=%1,height=%2,framerate=25/1").arg(width).arg(height) << "!"
          << "videoconvert" << "!";
    // 44100 samples a second in buffers of one frame's length.
    QStringList sound{"audiotestsrc", "num-buffers=" + QString::number(frames), "samplesperbuffer=1764", "!",
                      "audio/x-raw,rate=44100,channels=1", "!", "audioconvert", "!"};
    QString mux;
    if (endsWith(".webm")) {
        video << "vp8enc";
        sound << "vorbisenc";
        mux = "webmmux";
    } else if (endsWith(".wmv")) {
        video << "avenc_wmv2";
        sound << "avenc_wmav2";
        mux = "asfmux";
    } else if (endsWith(".ogv")) {
        video << "theoraenc";
        sound << "vorbisenc";
        mux = "oggmux";
    } else if (endsWith(".mp4")) {
        video << "x264enc";
        sound << "avenc_aac";
        mux = "mp4mux";
    } else {
        video << "jpegenc";
        sound << "audio/x-raw,format=S16LE";
        mux = "avimux";
    }
    QStringList pipeline{"-q"};
    // "mux." links to the element that the end of the line names with name=mux, so both branches
    // can come before the muxer itself.
    pipeline << video << "!" << "mux.";
    // GStreamer's asfmux writes a sound beside the picture that asfdemux then reads no
    // frame of: a Windows Media file is made without its sound.
    if (look.sound && mux != "asfmux") pipeline << sound << "!" << "mux.";
    pipeline << mux << "name=mux" << "!" << "filesink" << "location=" + path;
    // The arguments go to the program without a shell, so "!" needs no quoting. A launcher that
    // cannot start or crashes gives a negative code, hence false too.
    return QProcess::execute(launcher, pipeline) == 0;
}

} // namespace stelvane::testing
