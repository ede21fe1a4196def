// Reading whole files: every byte once, in order, from where the file stands, after what the
// buffer already holds, whether the file says its size (a regular file) or not (a pipe).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/whole_file.h"

namespace {
std::vector<unsigned char> Pattern(std::size_t n) {
  std::vector<unsigned char> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>(i * 7 + i / 251);
  return v;
}
}  // namespace

TEST(WholeFile, ReadsEveryByteFromWhereTheFileStandsAfterWhatIsHeld) {
  struct Case { std::size_t size, start, held; };
  const Case cases[] = {{0, 0, 0},      {1, 0, 0},      {65535, 0, 0}, {65536, 0, 0},
                        {65537, 0, 3},  {1 << 20, 0, 0}, {200000, 150000, 0},
                        {200000, 200000, 5}, {70000, 1, 65536}};
  for (const Case& c : cases) {
    const std::vector<unsigned char> content = Pattern(c.size);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    if (!content.empty()) {
      ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
    }
    ASSERT_EQ(std::fseek(f, static_cast<long>(c.start), SEEK_SET), 0);
    std::vector<unsigned char> bytes(c.held, 0xAB);
    EXPECT_TRUE(ReadWholeFile(f, bytes)) << c.size;
    std::vector<unsigned char> want(c.held, 0xAB);
    want.insert(want.end(), content.begin() + static_cast<long>(c.start), content.end());
    EXPECT_EQ(bytes, want) << "size " << c.size << " from " << c.start << " after " << c.held;
    std::fclose(f);
  }
}

// A pipe has no size to go by: it is read in chunks until it ends.
TEST(WholeFile, ReadsAPipeToItsEnd) {
  const std::vector<unsigned char> content = Pattern(300000);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    std::size_t done = 0;
    while (done < content.size()) {
      const ssize_t n = write(fds[1], content.data() + done, content.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::FILE* f = fdopen(fds[0], "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(ReadWholeFile(f, bytes));
  EXPECT_EQ(bytes, content);
  std::fclose(f);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
}
