// Installs a stream error procedure that records the failures instead of ending the program.
#pragma once

#include <vector>

#include "platform/tv/objects/stream.h"

namespace kv::test {

class StreamErrorRecorder {
public:
    StreamErrorRecorder() {
        kv::tv::StreamError = [this](kv::tv::TStream& s) { statuses.push_back(s.status), infos.push_back(s.errorInfo); };
    }
    ~StreamErrorRecorder() { kv::tv::StreamError = nullptr; }
    StreamErrorRecorder(const StreamErrorRecorder&) = delete;
    StreamErrorRecorder& operator=(const StreamErrorRecorder&) = delete;

    std::vector<int> statuses;
    std::vector<int> infos;
};

}  // namespace kv::test
