#include "platform/webmconversion.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace stelvane {
namespace {

void initGstreamer() {
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// A damaged file can keep the discoverer waiting: it gives up after this long, which a
// machine loaded many times over still leaves room for.
constexpr GstClockTime kDiscoveryTimeout = 30 * GST_SECOND;

template <typename T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    Owned() = default;
    explicit Owned(T* value) : p(value) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (p) Free(p);
    }
};
void freeText(gchar* text) { g_free(text); }
void unrefCaps(GstCaps* caps) { gst_caps_unref(caps); }
void unrefMessage(GstMessage* message) { gst_message_unref(message); }
template <typename T>
void unrefGObject(T* object) {
    g_object_unref(object);
}

// The caps' name, with the MPEG version for the names that several codecs share
// ("audio/mpeg,4" is AAC, "audio/mpeg,1" MP3).
std::string codecName(GstCaps* caps) {
    if (!caps || gst_caps_get_size(caps) == 0) return {};
    const GstStructure* s = gst_caps_get_structure(caps, 0);
    std::string name = gst_structure_get_name(s);
    int version = 0;
    if ((name == "audio/mpeg" || name == "video/mpeg") && gst_structure_get_int(s, "mpegversion", &version))
        name += ',' + std::to_string(version);
    return name;
}

std::string streamCodec(GstDiscovererStreamInfo* info) {
    Owned<GstCaps, unrefCaps> caps(gst_discoverer_stream_info_get_caps(info));
    return codecName(caps.p);
}

} // namespace

MediaContents ReadMediaContents(const std::filesystem::path& file) {
    initGstreamer();
    MediaContents contents;
    GError* failure = nullptr;
    Owned<gchar, freeText> uri(gst_filename_to_uri(file.c_str(), &failure));
    if (failure) g_error_free(failure);
    if (!uri.p) return contents;
    failure = nullptr;
    Owned<GstDiscoverer, unrefGObject<GstDiscoverer>> discoverer(gst_discoverer_new(kDiscoveryTimeout, &failure));
    if (failure) g_error_free(failure);
    if (!discoverer.p) return contents;
    failure = nullptr;
    Owned<GstDiscovererInfo, unrefGObject<GstDiscovererInfo>> info(
        gst_discoverer_discover_uri(discoverer.p, uri.p, &failure));
    if (failure) g_error_free(failure);
    if (!info.p || gst_discoverer_info_get_result(info.p) != GST_DISCOVERER_OK) return contents;

    Owned<GstDiscovererStreamInfo, unrefGObject<GstDiscovererStreamInfo>> top(
        gst_discoverer_info_get_stream_info(info.p));
    if (top.p) contents.container = streamCodec(top.p);
    GList* videos = gst_discoverer_info_get_video_streams(info.p);
    for (GList* v = videos; v; v = v->next) {
        auto* video = GST_DISCOVERER_VIDEO_INFO(v->data);
        if (contents.videoCodecs.empty()) {
            contents.width = int(gst_discoverer_video_info_get_width(video));
            contents.height = int(gst_discoverer_video_info_get_height(video));
        }
        contents.videoCodecs.push_back(streamCodec(GST_DISCOVERER_STREAM_INFO(video)));
    }
    gst_discoverer_stream_info_list_free(videos);
    GList* audios = gst_discoverer_info_get_audio_streams(info.p);
    for (GList* a = audios; a; a = a->next)
        contents.audioCodecs.push_back(streamCodec(GST_DISCOVERER_STREAM_INFO(a->data)));
    gst_discoverer_stream_info_list_free(audios);
    const GstClockTime duration = gst_discoverer_info_get_duration(info.p);
    if (GST_CLOCK_TIME_IS_VALID(duration)) contents.seconds = double(duration) / GST_SECOND;
    contents.readable = !contents.videoCodecs.empty() || !contents.audioCodecs.empty();
    return contents;
}

bool BrowsersPlay(const MediaContents& c) {
    if (!c.readable) return false;
    const auto all = [](const std::vector<std::string>& codecs, std::initializer_list<const char*> allowed) {
        return std::all_of(codecs.begin(), codecs.end(), [&](const std::string& codec) {
            return std::find(allowed.begin(), allowed.end(), codec) != allowed.end();
        });
    };
    const std::string& box = c.container;
    if (box == "video/webm" || box == "audio/webm") return true;
    // Ogg holds Theora as well, which no current browser plays any more.
    if (box == "application/ogg" || box == "video/ogg" || box == "audio/ogg")
        return all(c.videoCodecs, {"video/x-vp8", "video/x-vp9"}) &&
               all(c.audioCodecs, {"audio/x-vorbis", "audio/x-opus"});
    if (box == "video/quicktime" || box == "audio/x-m4a")
        return all(c.videoCodecs, {"video/x-h264"}) && all(c.audioCodecs, {"audio/mpeg,4", "audio/mpeg,1"});
    if (box == "audio/mpeg,1" || box == "application/x-id3")
        return c.videoCodecs.empty() && all(c.audioCodecs, {"audio/mpeg,1"});
    if (box == "audio/x-wav") return c.videoCodecs.empty() && all(c.audioCodecs, {"audio/x-raw"});
    return false;
}

bool WithinConversionBounds(int width, int height) {
    return width <= kMaxConvertedSide && height <= kMaxConvertedSide &&
           (long long)std::max(width, 0) * std::max(height, 0) <= kMaxConvertedPixels;
}

namespace {

// The encoder's speed and picture budget: the real-time deadline at cpu-used 8, never
// slower than cpu-used 4 at the same bit rate and as sharp (bench/videoconversion_bench
// measures both, with the PSNR of the copy against the original), on all the cores: a
// conversion is what the user waits for, and VP8 encodes rows of a picture in parallel.
constexpr int kCpuUsed = 8;
constexpr int kKeyframeDistance = 60;
int encoderThreads() { return int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u)); }
// The rate grows with the picture so that a large one stays sharp.
int targetBitrate(int width, int height) { return std::clamp(width * height * 3, 256000, 4000000); }

} // namespace

std::string WebmEncoderSettings() {
    return "vp8 deadline=1 cpu-used=" + std::to_string(kCpuUsed) + " bitrate=3/pixel,256k-4M keyframes=" +
           std::to_string(kKeyframeDistance) + " vorbis";
}

namespace {

// One conversion: the file decoded by decodebin, its first picture stream encoded as
// VP8 and its first sound stream as Vorbis into webmmux; any further stream is dropped.
class WebmPipeline {
public:
    // The muxer's pads are asked for before the file plays, one for each kind of stream
    // the discoverer found: webmmux takes no new stream once it has written its header.
    WebmPipeline(const std::filesystem::path& source, const std::filesystem::path& part, const MediaContents& contents)
        : width_(std::max(contents.width, 16)), height_(std::max(contents.height, 16)) {
        pipeline_ = gst_pipeline_new("webm-copy");
        GstElement* file = gst_element_factory_make("filesrc", nullptr);
        decoder_ = gst_element_factory_make("decodebin", nullptr);
        mux_ = gst_element_factory_make("webmmux", nullptr);
        GstElement* sink = gst_element_factory_make("filesink", nullptr);
        if (!pipeline_ || !file || !decoder_ || !mux_ || !sink) {
            for (GstElement* e : {file, decoder_, mux_, sink})
                if (e) gst_object_unref(e);
            usable_ = false;
            return;
        }
        g_object_set(file, "location", source.c_str(), nullptr);
        g_object_set(sink, "location", part.c_str(), nullptr);
        gst_bin_add_many(GST_BIN(pipeline_), file, decoder_, mux_, sink, nullptr);
        usable_ = gst_element_link(file, decoder_) && gst_element_link(mux_, sink);
        if (!contents.videoCodecs.empty()) videoPad_ = gst_element_request_pad_simple(mux_, "video_%u");
        if (!contents.audioCodecs.empty()) audioPad_ = gst_element_request_pad_simple(mux_, "audio_%u");
        if ((!contents.videoCodecs.empty() && !videoPad_) || (!contents.audioCodecs.empty() && !audioPad_))
            usable_ = false;
        g_signal_connect(decoder_, "pad-added", G_CALLBACK(&WebmPipeline::padAdded), this);
        g_signal_connect(decoder_, "no-more-pads", G_CALLBACK(&WebmPipeline::noMorePads), this);
    }
    WebmPipeline(const WebmPipeline&) = delete;
    WebmPipeline& operator=(const WebmPipeline&) = delete;
    ~WebmPipeline() {
        for (GstPad* pad : {videoPad_, audioPad_})
            if (pad) gst_object_unref(pad);
        if (!pipeline_) return;
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }

    // Runs until the end of the file, a failure or `stop`; `share` follows the position.
    ConversionOutcome run(const std::atomic<bool>& stop, std::atomic<double>& share) {
        if (!usable_ || gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
            return ConversionOutcome::Failed;
        Owned<GstBus, unrefGObject<GstBus>> bus(gst_element_get_bus(pipeline_));
        for (;;) {
            Owned<GstMessage, unrefMessage> message(gst_bus_timed_pop_filtered(
                bus.p, 25 * GST_MSECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
            if (tooLarge_) return ConversionOutcome::TooLarge;
            if (message.p) {
                if (GST_MESSAGE_TYPE(message.p) == GST_MESSAGE_EOS) break;
                return ConversionOutcome::Failed;
            }
            // A stream that never came would keep the muxer waiting for it.
            if (failed_) return ConversionOutcome::Failed;
            if (stop) return ConversionOutcome::Stopped;
            share = shareDone();
        }
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        if (tooLarge_) return ConversionOutcome::TooLarge;
        if (failed_) return ConversionOutcome::Failed;
        return ConversionOutcome::Done;
    }

private:
    double shareDone() const {
        gint64 position = 0, duration = 0;
        if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position) ||
            !gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) || duration <= 0)
            return -1;
        return std::clamp(double(position) / double(duration), 0.0, 1.0);
    }

    // Elements made in a row, added to the pipeline, linked and started; the first one
    // takes the decoder's pad, the last one feeds the muxer's pad of that kind.
    bool chain(GstPad* decoded, std::initializer_list<GstElement*> elements, GstPad* into) {
        if (std::find(elements.begin(), elements.end(), nullptr) != elements.end()) {
            for (GstElement* e : elements)
                if (e) gst_object_unref(e);
            return false;
        }
        GstElement* previous = nullptr;
        for (GstElement* e : elements) {
            gst_bin_add(GST_BIN(pipeline_), e);
            if (previous && !gst_element_link(previous, e)) return false;
            previous = e;
        }
        if (into) {
            Owned<GstPad, unrefObjectPad> out(gst_element_get_static_pad(previous, "src"));
            if (gst_pad_link(out.p, into) != GST_PAD_LINK_OK) return false;
        }
        for (GstElement* e : elements)
            gst_element_sync_state_with_parent(e);
        Owned<GstPad, unrefObjectPad> in(gst_element_get_static_pad(*elements.begin(), "sink"));
        return gst_pad_link(decoded, in.p) == GST_PAD_LINK_OK;
    }

    static void unrefObjectPad(GstPad* pad) { gst_object_unref(pad); }

    // A picture is checked again as the decoder gives it: a file can claim one size in its
    // header and decode to another. Too large, its caps never reach the converter or the
    // encoder (the decoder then fails to negotiate, and the run ends).
    static GstPadProbeReturn checkPictureSize(GstPad*, GstPadProbeInfo* info, gpointer self) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (!event || GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        if (!caps || gst_caps_get_size(caps) == 0) return GST_PAD_PROBE_OK;
        int width = 0, height = 0;
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        if (!gst_structure_get_int(s, "width", &width) || !gst_structure_get_int(s, "height", &height))
            return GST_PAD_PROBE_OK;
        if (WithinConversionBounds(width, height)) return GST_PAD_PROBE_OK;
        static_cast<WebmPipeline*>(self)->tooLarge_ = true;
        return GST_PAD_PROBE_DROP;
    }

    static GstElement* make(const char* factory) { return gst_element_factory_make(factory, nullptr); }

    static void padAdded(GstElement*, GstPad* pad, gpointer self) {
        static_cast<WebmPipeline*>(self)->link(pad);
    }

    static void noMorePads(GstElement*, gpointer self) {
        auto* p = static_cast<WebmPipeline*>(self);
        std::lock_guard<std::mutex> lock(p->mutex_);
        for (GstPad* pad : {p->videoPad_, p->audioPad_})
            if (pad && !gst_pad_is_linked(pad)) p->failed_ = true;
    }

    void link(GstPad* pad) {
        Owned<GstCaps, unrefCaps> caps(gst_pad_get_current_caps(pad));
        if (!caps.p) caps.p = gst_pad_query_caps(pad, nullptr);
        const std::string kind = codecName(caps.p);
        std::lock_guard<std::mutex> lock(mutex_);
        bool linked = false;
        if (kind == "video/x-raw" && videoPad_ && !gst_pad_is_linked(videoPad_)) {
            gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &WebmPipeline::checkPictureSize, this,
                              nullptr);
            GstElement* encoder = make("vp8enc");
            if (encoder)
                g_object_set(encoder, "deadline", gint64(1), "cpu-used", kCpuUsed, "threads", encoderThreads(),
                             "target-bitrate", targetBitrate(width_, height_), "keyframe-max-dist",
                             kKeyframeDistance, nullptr);
            linked = chain(pad, {make("queue"), make("videoconvert"), encoder, make("queue")}, videoPad_);
        } else if (kind == "audio/x-raw" && audioPad_ && !gst_pad_is_linked(audioPad_)) {
            linked = chain(pad, {make("queue"), make("audioconvert"), make("audioresample"), make("vorbisenc"),
                                 make("queue")},
                           audioPad_);
        } else {
            linked = chain(pad, {make("fakesink")}, nullptr);
        }
        if (!linked) failed_ = true;
    }

    int width_, height_;
    GstElement* pipeline_ = nullptr;
    GstElement* decoder_ = nullptr;
    GstElement* mux_ = nullptr;
    bool usable_ = true;
    GstPad* videoPad_ = nullptr;
    GstPad* audioPad_ = nullptr;
    std::mutex mutex_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> tooLarge_{false};
};

} // namespace

namespace {

// The process's resident memory in bytes (0 when it cannot be read).
long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

// The conversion on the worker thread: the file read, refused when its pictures are too
// large, converted into the temporary, checked and renamed; the temporary never stays.
ConversionOutcome convertHere(const std::filesystem::path& source, const std::filesystem::path& target,
                              const std::atomic<bool>& stop, std::atomic<double>& share) {
    const MediaContents contents = ReadMediaContents(source);
    if (!contents.readable) return ConversionOutcome::Failed;
    if (!WithinConversionBounds(contents.width, contents.height)) return ConversionOutcome::TooLarge;
    if (stop) return ConversionOutcome::Stopped;
    std::filesystem::path part = target;
    part += ".part";
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    ConversionOutcome outcome;
    {
        WebmPipeline pipeline(source, part, contents);
        outcome = pipeline.run(stop, share);
    }
    // A file cut short can decode to nothing: a copy only counts when it holds what a
    // browser plays.
    if (outcome == ConversionOutcome::Done) {
        const MediaContents copy = ReadMediaContents(part);
        if (!BrowsersPlay(copy) || copy.videoCodecs.size() != std::min<std::size_t>(contents.videoCodecs.size(), 1))
            outcome = ConversionOutcome::Failed;
    }
    if (outcome == ConversionOutcome::Done) {
        std::filesystem::rename(part, target, ec);
        if (ec) outcome = ConversionOutcome::Failed;
    }
    if (outcome != ConversionOutcome::Done) std::filesystem::remove(part, ec);
    return outcome;
}

} // namespace

ConversionOutcome ConvertToWebm(const std::filesystem::path& source, const std::filesystem::path& target,
                                const std::function<bool(double)>& progress) {
    initGstreamer();
    // Told once at the start and once at the end, however quickly a short file converts.
    if (!progress(-1)) return ConversionOutcome::Stopped;
    struct Run {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        ConversionOutcome outcome = ConversionOutcome::Failed;
        std::atomic<bool> stop{false};
        std::atomic<double> share{-1};
    };
    // Shared with the worker, which the calling thread joins before it returns.
    Run run;
    const long long memoryBefore = residentBytes();
    bool tooLarge = false;
    std::thread worker([&] {
        const ConversionOutcome outcome = convertHere(source, target, run.stop, run.share);
        std::lock_guard<std::mutex> lock(run.mutex);
        run.outcome = outcome;
        run.done = true;
        run.finished.notify_all();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(run.mutex);
            if (run.finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return run.done; })) break;
        }
        if (run.stop) continue;
        if (memoryBefore > 0 && residentBytes() - memoryBefore > kConversionMemoryCeiling) {
            tooLarge = true;
            run.stop = true;
        } else if (!progress(run.share)) {
            run.stop = true;
        }
    }
    worker.join();
    ConversionOutcome outcome = run.outcome;
    if (tooLarge && outcome == ConversionOutcome::Stopped) outcome = ConversionOutcome::TooLarge;
    // The copy is whole: a stop asked now comes too late to matter.
    if (outcome == ConversionOutcome::Done) progress(1.0);
    return outcome;
}

namespace {

// The stamp of a copy of `source`: what it was made from. Empty when the source cannot be
// read.
std::string sourceStamp(const std::filesystem::path& source) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(source, ec);
    if (ec) return {};
    const auto time = std::filesystem::last_write_time(source, ec);
    if (ec) return {};
    return source.string() + "\n" + std::to_string(size) + "\n" + std::to_string(time.time_since_epoch().count()) +
           "\n" + WebmEncoderSettings() + "\n";
}

// FNV-1a, 64 bits: a name that a path of any length and any characters gives.
std::string digestName(const std::string& text) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(h));
    return name;
}

std::string readSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? text.str() : std::string();
}

bool writeStamp(const std::filesystem::path& file, const std::string& stamp) {
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << stamp;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
    return !ec;
}

} // namespace

KeptWebmCopy KeptWebmCopyOf(const std::filesystem::path& folder, const std::filesystem::path& source,
                            const std::function<bool(double)>& progress) {
    const std::filesystem::path absolute = std::filesystem::absolute(source).lexically_normal();
    const std::string stamp = sourceStamp(absolute);
    if (stamp.empty()) return {};
    const std::string name = digestName(absolute.string() + "\n" + WebmEncoderSettings());
    KeptWebmCopy kept;
    kept.file = folder / (name + "_.webm");
    const std::filesystem::path stampFile = folder / (name + "_.webm.source");
    std::error_code ec;
    if (readSmallFile(stampFile) == stamp && std::filesystem::is_regular_file(kept.file, ec)) {
        kept.outcome = ConversionOutcome::Done;
        return kept;
    }
    // The copy of an older state of the file is no copy of this one.
    std::filesystem::remove(stampFile, ec);
    std::filesystem::remove(kept.file, ec);
    kept.converted = true;
    kept.outcome = ConvertToWebm(absolute, kept.file, progress);
    // Without its stamp the copy is only made again next time.
    if (kept.outcome == ConversionOutcome::Done) writeStamp(stampFile, stamp);
    return kept;
}

void RemoveWebmTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".part" && it->is_regular_file(ec)) std::filesystem::remove(it->path(), ec);
}

} // namespace stelvane
