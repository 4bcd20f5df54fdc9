// A private PulseAudio server for the tests that need a real audio output, one that can
// fail under a playing sound: its own runtime folder and socket, one null sink (an output
// that plays into nothing) and no other module, so that no second sink (nor one the server
// would add when none is left) takes the streams of a removed one over. The server a user
// or the machine runs is never touched. While it lives, this process's PULSE_SERVER names
// it, so the media module's outputs are its sink.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QProcess;
class QTemporaryDir;

namespace stelvane::testing {

class PrivateSoundServer {
public:
    // Starts the server and waits until it answers; throws std::runtime_error saying what
    // is missing (pulseaudio, pactl) or that it did not come up.
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // The streams playing into the server now (their indexes).
    std::vector<std::string> streams() const;
    // Removes the output, as when a sound card is unplugged: with no other sink to take
    // them, the server ends the streams playing into it, which fail under their players.
    void unplug() const;
    // Adds the output (again): the server's one sink.
    void plugIn() const;

private:
    // pactl's standard output, or none when it failed.
    std::optional<std::string> pactl(const std::vector<std::string>& arguments) const;

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QProcess> server_;
    std::string socket_;
    // The variables this process had before the server named itself in them.
    std::vector<std::pair<std::string, std::optional<std::string>>> previous_;
};

} // namespace stelvane::testing
