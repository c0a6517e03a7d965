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

// Diskette units are fd0, fd1, ...; hard disks the non-removable disks
// with a device behind them (loop, RAM and mapper devices have none).
int host_disks_scan(std::vector<HostDisk>* floppies, std::vector<HostDisk>* hards) {
    floppies->clear();
    hards->clear();
    std::string block = std::string(sysfs_dir()) + "/block";
    DIR* d = ::opendir(block.c_str());
    if (!d) return -1;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
        std::string dir = block + "/" + n;
        HostDisk disk{n, read_number(dir + "/size")};
        if (disk.sectors < 0) disk.sectors = 0;
        bool is_fd =
            n.size() >= 3 && n.compare(0, 2, "fd") == 0 &&
            std::all_of(n.begin() + 2, n.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (is_fd) {
            if (floppies->size() < 4) floppies->push_back(disk);
        } else if (exists(dir + "/device") && read_number(dir + "/removable") == 0 &&
                   disk.sectors > 0) {
            if (hards->size() < max_host_hard_disks) hards->push_back(disk);
        }
    }
    return 0;
}

}  // namespace pc::host
