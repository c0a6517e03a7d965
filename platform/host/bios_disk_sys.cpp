// The host's disks as the kernel lists them under /sys/block.
#include "platform/host/bios_disk_sys.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/drives_view.h"
#include "platform/settings.h"

namespace pc::host {

const char* sysfs_dir() {
    const char* s = setting("SYSFS");
    return s ? s : "/sys";
}

const char* dev_dir() {
    const char* s = setting("DEVDIR");
    return s ? s : "/dev";
}

// A small number from a sysfs file, or -1.
static long long read_number(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return -1;
    long long v = -1;
    if (std::fscanf(f, "%lld", &v) != 1) v = -1;
    std::fclose(f);
    return v;
}

bool device_removable(int dev_major, int dev_minor) {
    std::string base = std::string(sysfs_dir()) + "/dev/block/" + std::to_string(dev_major) + ":" +
                       std::to_string(dev_minor);
    long long r = read_number(base + "/removable");
    if (r < 0) r = read_number(base + "/../removable");  // a partition: ask its disk
    return r == 1;
}

static bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// The names under /sys/block, sorted; false when the list cannot be read.
static bool block_names(std::string* block, std::vector<std::string>* names) {
    *block = std::string(sysfs_dir()) + "/block";
    DIR* d = ::opendir(block->c_str());
    if (!d) return false;
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') names->emplace_back(e->d_name);
    ::closedir(d);
    std::sort(names->begin(), names->end());
    return true;
}

// Diskette units are fd0, fd1, ...
static bool is_diskette(const std::string& n) {
    return n.size() >= 3 && n.compare(0, 2, "fd") == 0 &&
           std::all_of(n.begin() + 2, n.end(), [](char c) { return c >= '0' && c <= '9'; });
}

static long long sectors_of(const std::string& dir) {
    long long s = read_number(dir + "/size");
    return s < 0 ? 0 : s;
}

int host_floppies_scan(std::vector<HostDisk>* floppies) {
    floppies->clear();
    std::string block;
    std::vector<std::string> names;
    if (!block_names(&block, &names)) return -1;
    for (const std::string& n : names)
        if (is_diskette(n) && floppies->size() < 4)
            floppies->push_back(HostDisk{n, sectors_of(block + "/" + n)});
    return 0;
}

// Hard disks are the non-removable disks with a device behind them (loop,
// RAM and mapper devices have none), asked in that order so that a device
// without one costs a single status call.
int host_hard_disks_scan(std::vector<HostDisk>* hards) {
    hards->clear();
    std::string block;
    std::vector<std::string> names;
    if (!block_names(&block, &names)) return -1;
    for (const std::string& n : names) {
        if (is_diskette(n) || hards->size() >= max_host_hard_disks) continue;
        std::string dir = block + "/" + n;
        if (!exists(dir + "/device") || read_number(dir + "/removable") != 0) continue;
        HostDisk disk{n, sectors_of(dir)};
        if (disk.sectors > 0) hards->push_back(disk);
    }
    return 0;
}

}  // namespace pc::host
