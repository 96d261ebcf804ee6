// The test setup's hand on the prefix's WinInet cache: the tests fetch from
// the local servers through the cache as the program does, and the run takes
// its entries out again so that the prefix is as it found it.
//
//   forget_cache_entries SECONDS   delete every cache, cookie and history
//                                  entry used at or after SECONDS (Unix time)
//
// Prints how many entries went; failures exit with 2 and a line on stderr.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/handles_win.h"

namespace {

constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull; // 1970-01-01 in 100 ns ticks since 1601
constexpr uint64_t kTicksPerSecond = 10000000ull;

uint64_t Ticks(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

struct CacheFindTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { FindCloseUrlCache(h); }
};
using CacheFind = qm::UniqueHandle<CacheFindTraits>;

// The entries of one container (null: the content cache) used since `since`.
std::vector<std::wstring> UsedSince(const wchar_t* pattern, uint64_t since) {
    std::vector<std::wstring> urls;
    std::vector<unsigned char> buffer(4096);
    auto entry = [&] { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data()); };
    // Asks once more, with the size the call names, when the entry is larger
    // than the buffer.
    auto read = [&](auto call) {
        DWORD size = static_cast<DWORD>(buffer.size());
        if (call(size)) return true;
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
        buffer.resize(size);
        return call(size);
    };
    CacheFind find;
    if (!read([&](DWORD& size) {
            find.Reset(FindFirstUrlCacheEntryW(pattern, entry(), &size));
            return find.Valid();
        }))
        return urls;
    do {
        const uint64_t used = std::max(Ticks(entry()->LastAccessTime), Ticks(entry()->LastModifiedTime));
        if (entry()->lpszSourceUrlName && used >= since) urls.emplace_back(entry()->lpszSourceUrlName);
    } while (read([&](DWORD& size) { return FindNextUrlCacheEntryW(find.Get(), entry(), &size) != FALSE; }));
    return urls;
}

} // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long long seconds = argc == 2 ? std::strtoull(argv[1], &end, 10) : 0;
    if (argc != 2 || !end || *end != '\0' || seconds == 0) {
        std::fprintf(stderr, "forget_cache_entries: usage: forget_cache_entries SECONDS\n");
        return 2;
    }
    const uint64_t since = kUnixEpochAsFileTime + seconds * kTicksPerSecond;
    int deleted = 0, kept = 0;
    for (const wchar_t* pattern : {static_cast<const wchar_t*>(nullptr), L"cookie:", L"visited:"}) {
        for (const std::wstring& url : UsedSince(pattern, since)) {
            if (DeleteUrlCacheEntryW(url.c_str())) ++deleted;
            else ++kept;
        }
    }
    std::printf("forget_cache_entries: %d deleted\n", deleted);
    if (kept > 0) {
        std::fprintf(stderr, "forget_cache_entries: %d entries could not be deleted\n", kept);
        return 2;
    }
    return 0;
}
