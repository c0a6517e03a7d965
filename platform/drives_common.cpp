/*
 * Lays out the values of a drive parameter block byte by byte, so the result depends neither on
 * struct padding nor on the host's byte order.
 */
#include "platform/drives_common.h"

namespace pc {

static void put16(unsigned char* p, int v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void dpb_pack(const DpbFields& f, unsigned char* out) {
    // The smallest shift whose power of two reaches the cluster size: 8 sectors per cluster give
    // shift 3, stored beside the highest sector index, 7.
    int shift = 0;
    while ((1 << shift) < f.sectors_per_cluster) ++shift;
    out[0] = static_cast<unsigned char>(f.drive);
    out[1] = static_cast<unsigned char>(f.unit);
    put16(out + 2, f.bytes_per_sector);
    out[4] = static_cast<unsigned char>(f.sectors_per_cluster - 1);
    out[5] = static_cast<unsigned char>(shift);
    put16(out + 6, f.reserved_sectors);
    out[8] = static_cast<unsigned char>(f.fats);
    put16(out + 9, f.root_entries);
    put16(out + 11, f.first_data);
    put16(out + 13, f.max_cluster);
    put16(out + 15, f.sectors_per_fat);
    put16(out + 17, f.first_root);
    put16(out + 19, f.driver_offset);
    put16(out + 21, f.driver_segment);
    out[23] = static_cast<unsigned char>(f.media);
}

}  // namespace pc
