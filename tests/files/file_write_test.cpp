// Files written by many threads at once: each gets the mode the umask
// gives, and the umask is left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "files/file_write.h"
#include "tests/temp_dir.h"

namespace motus {
namespace {

TEST(FileWrite, ManyThreadsGetTheModeOfTheUmaskAndLeaveItAsItWas) {
    TempDir dir;
    const mode_t before = ::umask(027);
    constexpr int kThreads = 16, kFiles = 60;
    {
        std::vector<std::jthread> pool;
        for (int t = 0; t < kThreads; ++t)
            pool.emplace_back([&, t] {
                for (int i = 0; i < kFiles; ++i)
                    EXPECT_EQ(writeFileReplacing(dir.file(std::to_string(t) + "-" + std::to_string(i)), "x"), "");
            });
    }
    // The mode alone, asked for at once by many threads many times: a way
    // of reading the umask that sets it would be caught out here.
    std::atomic<int> odd{0};
    {
        std::vector<std::jthread> pool;
        for (int t = 0; t < 8; ++t)
            pool.emplace_back([&] {
                for (int i = 0; i < 20000; ++i) odd += newFileMode() != 0640;
            });
    }
    EXPECT_EQ(odd, 0);
    const mode_t after = ::umask(before);
    EXPECT_EQ(after, 027u);
    int wrong = 0;
    for (const std::string& name : dir.names()) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.file(name).c_str(), &st), 0);
        wrong += (st.st_mode & 07777) != 0640;
    }
    EXPECT_EQ(dir.names().size(), static_cast<std::size_t>(kThreads * kFiles));
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace motus
