// The loader of a saved 8.3 view on damaged and hostile files.  The input
// is a run of patches, each four bytes (an offset, low byte first, a byte
// to write and a byte to add to the next one), laid over a valid saved view
// of a few names; the whole input is also tried as a file by itself.  A
// file the loader takes must answer look-ups and give every entry's names
// without reading outside its bytes (the sanitizers see any such read) or
// walking a chain without end.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/short_index.h"
#include "platform/host/short_names.h"

namespace {

// A valid saved view: long names two of which share a first alias, 8.3
// names in either case, and names alike but for case.
const std::string& valid_file() {
    static const std::string bytes = [] {
        std::vector<std::string> names = {"Long name 52614.text", "Long name 87254.text",
                                          "Long name 92170.text", "ReadMe.txt", "readme.txt",
                                          "Long Story.text", "long story.text", "NOTES.TXT",
                                          "LON~0000.TEX", "x"};
        pc::host::ShortView v;
        pc::host::short_view_build(names, &v);
        struct stat st {};
        pc::host::ShortIndexHead head;
        std::string out;
        for (const iovec& p : pc::host::short_index_parts(v, st, &head))
            out.append(static_cast<const char*>(p.iov_base), p.iov_len);
        return out;
    }();
    return bytes;
}

void use(const std::string& file) {
    // A copy of just that size, so that a read past its end is seen.
    char* heap = new char[file.size()];
    std::memcpy(heap, file.data(), file.size());
    pc::host::ShortIndexHead head;
    pc::host::ShortViewRef v;
    if (pc::host::short_index_parse(heap, file.size(), &head, &v)) {
        for (size_t i = 0; i < v.size() && i < 4096; ++i) {
            if (v.dos(i).size() > 16 || v.host(i).size() > file.size()) std::abort();
            v.find(v.host(i));
            v.find(v.dos(i));
        }
        for (const char* typed : {"LON~0000.TEX", "readme.txt", "LONG STORY.TEXT", "nothing", "X"}) {
            int k = v.find(typed);
            if (k < -2 || k >= static_cast<int>(v.size())) std::abort();
        }
    }
    delete[] heap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    use(std::string(reinterpret_cast<const char*>(data), size));
    std::string file = valid_file();
    for (size_t i = 0; i + 4 <= size; i += 4) {
        size_t at = (data[i] | static_cast<size_t>(data[i + 1]) << 8) % file.size();
        file[at] = static_cast<char>(data[i + 2]);
        if (at + 1 < file.size()) file[at + 1] = static_cast<char>(file[at + 1] + data[i + 3]);
    }
    // A patch past the end cuts the file there.
    if (size % 4 >= 2) file.resize((data[size - 1] | static_cast<size_t>(data[size - 2]) << 8) % (file.size() + 1));
    use(file);
    return 0;
}
