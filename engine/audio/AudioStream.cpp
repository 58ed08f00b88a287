/*
 * Decodes Ogg Vorbis into 16-bit samples on demand. Open connects libvorbisfile to an SDL_RWops
 * through the Rw callbacks and checks the format once, so the other methods can rely on one or two
 * channels. ReadRaw gives the next samples in the file's layout, and Fill calls it, with Seek for
 * loops, until a stereo buffer is full. All of them share the one read position in the file, so
 * each read goes on where the last read or seek ended.
 */
#include "engine/audio/AudioStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {
// libvorbisfile reads through SDL's file access, so a clip inside an Android APK's assets reads
// as one on disk does.
size_t RwRead(void* out, size_t size, size_t count, void* source) {
    return SDL_RWread(static_cast<SDL_RWops*>(source), out, size, count);
}
int RwSeek(void* source, ogg_int64_t offset, int whence) {
    // SDL returns the new position but libvorbisfile expects 0 for success, so a seek that lands
    // at 5000 must be reported as 0.
    return SDL_RWseek(static_cast<SDL_RWops*>(source), offset, whence) < 0 ? -1 : 0;
}
long RwTell(void* source) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(source))); }
int RwClose(void* source) { return SDL_RWclose(static_cast<SDL_RWops*>(source)); }
} // namespace

struct AudioStream::File {
    OggVorbis_File vorbis{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vorbis);  // closes the SDL_RWops too
    }
};

std::unique_ptr<AudioStream> AudioStream::Open(const std::filesystem::path& path, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!rw) {
        error = "cannot read the sound '" + path.string() + "': " + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioStream> stream(new AudioStream());
    auto file = std::make_unique<File>();
    const ov_callbacks callbacks{RwRead, RwSeek, RwClose, RwTell};
    if (ov_open_callbacks(rw, &file->vorbis, nullptr, 0, callbacks) != 0) {
        SDL_RWclose(rw);  // a failed open leaves the source to its caller
        error = "cannot read the sound '" + path.string() + "': not an Ogg Vorbis stream";
        return nullptr;
    }
    // From here on ~File closes the source, so the early returns below need no SDL_RWclose.
    file->open = true;
    stream->_file = std::move(file);
    const vorbis_info* info = ov_info(&stream->_file->vorbis, -1);
    stream->_channels = info ? info->channels : 0;
    stream->_rate = info ? static_cast<int>(info->rate) : 0;
    stream->_frames = ov_pcm_total(&stream->_file->vorbis, -1);
    if (stream->_channels < 1 || stream->_channels > 2 || stream->_rate <= 0) {
        error = "cannot read the sound '" + path.string() + "': only mono or stereo Vorbis is played";
        return nullptr;
    }
    // ov_pcm_total gives a negative code when the source cannot seek, and Seek needs a real length
    // to clamp to.
    if (stream->_frames < 0) {
        error = "cannot read the sound '" + path.string() + "': its length cannot be read";
        return nullptr;
    }
    return stream;
}

AudioStream::~AudioStream() = default;

long AudioStream::ReadRaw(int16_t* out, size_t maxSamples) {
    if (_damaged) return -1;
    // Only whole frames are asked for: 7 samples of a stereo file become 6, so left and right stay
    // paired.
    maxSamples -= maxSamples % static_cast<size_t>(_channels);
    // One call gives at most 65536 bytes, which is 16384 stereo frames, and ov_read often stops
    // sooner. A short result is not the end of the file; only 0 is.
    const int bytes = static_cast<int>(std::min<size_t>(maxSamples * sizeof(int16_t), 1 << 16));
    int section = 0;
    const long got = ov_read(&_file->vorbis, reinterpret_cast<char*>(out), bytes, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1,
                             &section);
    if (got < 0) {
        // Nothing clears this again, not even Seek, so later reads return -1 without touching the
        // decoder.
        _damaged = true;
        return -1;
    }
    return got / static_cast<long>(sizeof(int16_t));
}

bool AudioStream::Seek(int64_t frame) {
    return ov_pcm_seek(&_file->vorbis, std::clamp<int64_t>(frame, 0, _frames)) == 0;
}

void AudioStream::Fill(int16_t* out, size_t frames, bool loop) {
    int16_t mono[1024];
    bool restarted = false;  // a loop that gives nothing right after its start gives silence
    while (frames > 0) {
        long got = 0;
        if (_channels == 2) {
            got = ReadRaw(out, frames * 2) / 2;
        } else {
            got = ReadRaw(mono, std::min<size_t>(frames, std::size(mono)));
            for (long i = 0; i < got; ++i) out[2 * i] = out[2 * i + 1] = mono[i];
        }
        if (got > 0) {
            out += got * 2;
            frames -= static_cast<size_t>(got);
            restarted = false;
            continue;
        }
        // Seeking back is tried once per dry spell. Without the restarted flag, a looping file
        // that yields no samples would spin here forever on the mixing thread.
        if (got < 0 || !loop || restarted || !Seek(0)) break;
        restarted = true;
    }
    // Here frames counts what is still missing: if 1000 were asked for and a one-shot had 300
    // left, the last 700 are zeroed. After a full read it is 0 and nothing is written.
    std::memset(out, 0, frames * 2 * sizeof(int16_t));
}

} // namespace engine
