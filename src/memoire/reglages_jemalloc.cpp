// jemalloc reads its settings from this variable when the program starts: memory in 2 MB
// pages for the records and texts of a load and for jemalloc's own books. The MALLOC_CONF
// environment variable, read after it, can still change them.
extern "C" {
const char *malloc_conf = "thp:always,metadata_thp:always";
}
