/* Lays PNG pictures out in a grid of thumbnails of one height, in rows, into one PNG.
 * Usage: contact-sheet OUT.png HEIGHT COLUMNS IN.png...   (an IN of "-" leaves its cell empty)
 * Built by scripts/gallery.sh with the system's stb headers. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: contact-sheet OUT.png HEIGHT COLUMNS IN.png...\n");
        return 2;
    }
    const int height = atoi(argv[2]), columns = atoi(argv[3]), count = argc - 4, gap = 8;
    if (height <= 0 || columns <= 0) {
        fprintf(stderr, "HEIGHT and COLUMNS must be positive\n");
        return 2;
    }
    const int cell = height * 10 / 16 + gap; /* room for a portrait picture up to 10:16 */
    const int rows = (count + columns - 1) / columns;
    const int width = columns * cell + gap, total = rows * (height + gap) + gap;
    unsigned char* sheet = malloc((size_t)width * total * 3);
    memset(sheet, 0x30, (size_t)width * total * 3);
    for (int i = 0; i < count; ++i) {
        if (strcmp(argv[4 + i], "-") == 0)
            continue;
        int w, h, n;
        unsigned char* picture = stbi_load(argv[4 + i], &w, &h, &n, 3);
        if (picture == NULL) {
            fprintf(stderr, "cannot read %s\n", argv[4 + i]);
            continue;
        }
        int tw = w * height / h;
        if (tw > cell - gap)
            tw = cell - gap;
        const int x0 = gap + (i % columns) * cell, y0 = gap + (i / columns) * (height + gap);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < tw; ++x) {
                const unsigned char* from = picture + ((size_t)(y * h / height) * w + (size_t)(x * w / tw)) * 3;
                memcpy(sheet + ((size_t)(y0 + y) * width + x0 + x) * 3, from, 3);
            }
        stbi_image_free(picture);
    }
    int ok = stbi_write_png(argv[1], width, total, 3, sheet, width * 3);
    free(sheet);
    return ok ? 0 : 1;
}
