/* Segments every ".txt" document of a folder with libfriso (Debian's friso,
 * complex mode, names on, GBK dictionaries), so that seg_speed.py can set
 * its throughput beside ours on the same text.
 *
 *   friso_driver INI_FILE TEXT_DIR
 *
 * INI_FILE is a friso configuration (seg_speed.py writes one pointing at
 * /usr/share/friso/dict/GBK/). The time counts reading and segmenting the
 * documents, not friso's start-up. Prints documents, input_mb, tokens,
 * seconds and cpu_seconds. */

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <friso.h>

static double Now(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int HasTxtSuffix(const char *name) {
    size_t n = strlen(name);
    return n > 4 && strcmp(name + n - 4, ".txt") == 0;
}

static int CompareNames(const void *a, const void *b) {
    return strcmp(*(char *const *)a, *(char *const *)b);
}

/* Reads the whole file into a NUL-terminated buffer; NULL when it cannot. */
static char *ReadWhole(const char *path, size_t *size) {
    FILE *f = fopen(path, "rb");
    if (f == NULL) return NULL;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    char *text = n >= 0 ? malloc((size_t)n + 1) : NULL;
    if (text != NULL) {
        *size = fread(text, 1, (size_t)n, f);
        text[*size] = '\0';
    }
    fclose(f);
    return text;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: friso_driver INI_FILE TEXT_DIR\n");
        return 2;
    }
    friso_t friso = friso_new();
    friso_config_t config = friso_new_config();
    if (friso_init_from_ifile(friso, config, argv[1]) != 1) {
        fprintf(stderr, "friso_driver: cannot initialise friso from %s\n", argv[1]);
        return 1;
    }
    DIR *dir = opendir(argv[2]);
    if (dir == NULL) {
        fprintf(stderr, "friso_driver: cannot list %s\n", argv[2]);
        return 1;
    }
    size_t count = 0, capacity = 64;
    char **names = malloc(capacity * sizeof *names);
    for (struct dirent *e; (e = readdir(dir)) != NULL;) {
        if (!HasTxtSuffix(e->d_name)) continue;
        if (count == capacity) names = realloc(names, (capacity *= 2) * sizeof *names);
        names[count++] = strdup(e->d_name);
    }
    closedir(dir);
    qsort(names, count, sizeof *names, CompareNames);

    friso_task_t task = friso_new_task();
    size_t bytes = 0, tokens = 0;
    double wall = Now(CLOCK_MONOTONIC), cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
    for (size_t i = 0; i < count; ++i) {
        char path[4096];
        snprintf(path, sizeof path, "%s/%s", argv[2], names[i]);
        size_t size = 0;
        char *text = ReadWhole(path, &size);
        if (text == NULL) continue;
        bytes += size;
        friso_set_text(task, text);
        while (config->next_token(friso, config, task) != NULL) ++tokens;
        free(text);
    }
    wall = Now(CLOCK_MONOTONIC) - wall;
    cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    printf("documents=%zu input_mb=%.3f tokens=%zu seconds=%.3f cpu_seconds=%.3f\n", count,
           (double)bytes / (1024.0 * 1024.0), tokens, wall, cpu);
    friso_free_task(task);
    friso_free_config(config);
    friso_free(friso);
    for (size_t i = 0; i < count; ++i) free(names[i]);
    free(names);
    return 0;
}
