// Stand-in for the platform's "libxdga_directories.so", built for the directory tests.
extern "C" {
__attribute__((visibility("default"))) const char* getDocumentsLocation() { return "/home/defaultuser/Documents"; }
__attribute__((visibility("default"))) const char* getAppDataLocation() {
    return "/home/defaultuser/.local/share/qsource";
}
#ifndef XDGA_WITHOUT_CACHE
__attribute__((visibility("default"))) const char* getCacheLocation() { return "/home/defaultuser/.cache/qsource"; }
#endif
}
