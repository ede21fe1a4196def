// The pack: construction from its two files, reads by key and their refusals, and the list writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/pack_database.h"
#include "pack_writer.h"
#include "support/test_paths.h"

using Messages = std::vector<std::string>;

namespace {

// Folds success and contents into one value, so a single comparison checks both: a refused read
// gives "<failed>", never the untouched zeros. With size 0, &out[0] still points at the string's
// terminator, so the refusal that follows concerns the size and not a null pointer.
std::string ReadKey(Database& db, const char* key, unsigned long size) {
  std::string out(size, '\0');
  return db.Read(key, size, &out[0]) ? out : std::string("<failed>");
}

const std::string kLongName(260, 'n');  // fills the name field: no terminator in the file

// The order matters to the tests below: "dup" stands at index 2 and again at index 4, and the
// 260-character name at index 5. Back to back the contents start at 0, 4, 12, 17, 317 and 324. The
// "_info" bytes need their explicit length 8, since they hold zeros.
std::vector<TestRecord> SampleRecords() {
  return {{"alpha", "AAAA"},
          {"Data/GUI/menu.bmp_info", std::string("\x02\0\0\0\x01\0\0\0", 8)},
          {"dup", "first"},
          {"beta", std::string(300, 'b')},
          {"dup", "second!"},
          {kLongName, "long"}};
}

}  // namespace

TEST(Database, DefaultIsEmptyAndSynchronized) {
  Database db;
  EXPECT_TRUE(db.synchronized);
  EXPECT_TRUE(db.keys.empty());
  // Building the string with a length of 260 compares the whole field; a plain C string comparison
  // would stop at the first zero and miss leftovers behind it.
  EXPECT_EQ(std::string(db.name, 260), std::string(260, '\0'));
  EXPECT_EQ(std::string(db.db_path, 260), std::string(260, '\0'));
  EXPECT_EQ(std::string(db.pl_path, 260), std::string(260, '\0'));
  Database::Key key;
  EXPECT_EQ(std::string(key.name, 260), std::string(260, '\0'));
  EXPECT_EQ(key.offset, 0u);
  EXPECT_EQ(key.size, 0u);
  // 260 name bytes and two 4-byte fields make 268, so the struct has no padding.
  static_assert(sizeof(Database::Key) == 268, "a key record is 268 bytes, as in the file");
}

TEST(Database, RoundTripReadsEveryRecordAndFirstDuplicateWins) {
  std::string base = ScratchDir("db_round_trip") + "/pack";
  ASSERT_TRUE(WriteTestPack(base, MakeTestPack(SampleRecords())));
  // The capture starts before the pack is constructed, so that a complaint from the constructor
  // would land in the list.
  CapturedPackMessages messages;
  Database db(base.c_str());
  EXPECT_TRUE(messages.list().empty());
  EXPECT_STREQ(db.name, base.c_str());
  EXPECT_EQ(std::string(db.db_path), base + ".db");
  EXPECT_EQ(std::string(db.pl_path), base + ".pl");
  EXPECT_TRUE(db.synchronized);
  ASSERT_EQ(db.keys.size(), 6u);

  EXPECT_EQ(ReadKey(db, "alpha", 4), "AAAA");
  EXPECT_EQ(ReadKey(db, "beta", 300), std::string(300, 'b'));
  EXPECT_EQ(ReadKey(db, "Data/GUI/menu.bmp_info", 8), std::string("\x02\0\0\0\x01\0\0\0", 8));
  // Presence, size and position of a repeated name all come from its first record.
  EXPECT_EQ(db.GetKeyID("dup"), 2);
  unsigned long stored = 0;
  // On a match the stored size comes back through the third argument.
  EXPECT_TRUE(db.ValidateKey("dup", 5, &stored));
  EXPECT_EQ(stored, 5u);
  EXPECT_EQ(ReadKey(db, "dup", 5), "first");
  // 7 is the size of the second "dup". The lookup settles on the first record and refuses the
  // size, rather than going on to a later record that would fit.
  EXPECT_EQ(ReadKey(db, "dup", 7), "<failed>");
  // This is the only message so far, which also proves that the successful calls above reported
  // nothing.
  EXPECT_EQ(messages.list(), Messages{"[reading] key 'dup' size doesn't match: obj(7 bytes) db(5 bytes)"});

  // A name that fills all 260 bytes is exactly that key of 260 characters, and no prefix of it.
  EXPECT_EQ(ReadKey(db, kLongName.c_str(), 4), "long");
  EXPECT_EQ(db.GetKeyID(kLongName.c_str()), 5);
  EXPECT_FALSE(db.IsKey(kLongName.substr(0, 259).c_str()));
  // The first 260 characters equal the stored name, so a comparison that merely stopped at the
  // field's end would wrongly accept this one.
  EXPECT_FALSE(db.IsKey((kLongName + "n").c_str()));

  // Exact, case-sensitive names.
  EXPECT_TRUE(db.IsKey("alpha"));
  EXPECT_FALSE(db.IsKey("Alpha"));
  EXPECT_FALSE(db.IsKey("alph"));
  EXPECT_FALSE(db.IsKey("alphaa"));
  EXPECT_EQ(db.GetKeyID("gamma"), -1);
  unsigned long untouched = 77;
  // An unknown key leaves the caller's size variable alone, hence the marker 77.
  EXPECT_FALSE(db.ValidateKey("gamma", 4, &untouched));
  EXPECT_EQ(untouched, 77u);
  // The size argument is optional: null is accepted both when the sizes differ and when they
  // match.
  EXPECT_FALSE(db.ValidateKey("alpha", 5, nullptr));
  EXPECT_TRUE(db.ValidateKey("alpha", 4, nullptr));
}

// Every refusal of Read: the message, false, and a destination left as it was.
TEST(Database, ReadRefusalsReportInOrderAndWriteNothing) {
  std::string dir = ScratchDir("db_read_refusals");
  std::string base = dir + "/pack";
  // The two real records fill bytes 0 to 11 of the data file. The count in the first four bytes of
  // the list must then grow from 2 to 5, or the records appended below would not be loaded.
  TestPack pack = MakeTestPack({{"alpha", "AAAA"}, {"beta", "BBBBBBBB"}});
  // Two more keys whose records lie past the end of the 12-byte data file.
  pack.pl.replace(0, 4, LE32(5));
  // "tail" starts inside the file but ends at 14, past 12. "far" starts far outside. "wrap" ends
  // at 0xffffffff + 2, which is 1 in 32 bits, so a bounds check done in 32 bits would let it
  // through.
  pack.pl += KeyRecordBytes("tail", 10, 4) + KeyRecordBytes("far", 0xfffffff0u, 0x20) +
             KeyRecordBytes("wrap", 0xffffffffu, 2);
  ASSERT_TRUE(WriteTestPack(base, pack));
  std::string too_long(261, 'k');
  std::string max_long(260, 'k');

  struct Case {
    const char* what;
    const char* key;
    unsigned long size;
    bool null_destination;
    std::string message;
  };
  // Where two things are wrong at once, the message shows which check comes first: null before
  // size 0, and the length limit before the lookup. The names of 261 and 260 characters sit on
  // either side of that limit, and the shorter one gets as far as the lookup.
  const std::vector<Case> cases = {
      {"null destination before size 0", "alpha", 0, true, "[reading] key 'alpha' pointer is NULL"},
      {"size 0", "alpha", 0, false, "[reading] key 'alpha' has invalid size (0 bytes)"},
      {"261 characters", too_long.c_str(), 4, false,
       "[reading] key '" + too_long + "' is too long (max 260 chars)"},
      {"260 characters pass the length check", max_long.c_str(), 4, false,
       "[reading] key '" + max_long + "' doesn't exist in database"},
      {"missing key", "gamma", 4, false, "[reading] key 'gamma' doesn't exist in database"},
      {"one byte more", "alpha", 5, false,
       "[reading] key 'alpha' size doesn't match: obj(5 bytes) db(4 bytes)"},
      {"one byte less", "beta", 7, false,
       "[reading] key 'beta' size doesn't match: obj(7 bytes) db(8 bytes)"},
      {"record ends past the file", "tail", 4, false,
       "[reading] key 'tail' lies beyond the end of database (" + base + ".db)"},
      {"record starts past the file", "far", 0x20, false,
       "[reading] key 'far' lies beyond the end of database (" + base + ".db)"},
      {"offset plus size wraps in 32 bits", "wrap", 2, false,
       "[reading] key 'wrap' lies beyond the end of database (" + base + ".db)"},
  };
  Database db(base.c_str());
  // Construction takes all five keys, even those pointing outside the data file; bounds are judged
  // when a key is read.
  ASSERT_EQ(db.keys.size(), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapturedPackMessages messages;
    // 64 bytes are more than the largest size asked for, 0x20, so even a full write by a refused
    // read would stay inside the buffer and show up against the 0xab filling.
    std::vector<unsigned char> destination(64, 0xab);
    EXPECT_FALSE(db.Read(c.key, c.size, c.null_destination ? nullptr : destination.data()));
    EXPECT_EQ(messages.list(), Messages{c.message});
    EXPECT_EQ(destination, std::vector<unsigned char>(64, 0xab));
    // CanRead takes no destination, so the null case has no counterpart. It is asked after the
    // messages were compared, so anything it reports is not judged here.
    if (!c.null_destination) {
      EXPECT_FALSE(db.CanRead(c.key, c.size));
    }
  }

  // The data file is opened anew for every read: once it is gone, reads fail with its path.
  EXPECT_TRUE(db.CanRead("alpha", 4));
  // The keys are already in memory, so the lookup and the size check still pass and the failure
  // comes from opening the data file.
  ASSERT_EQ(std::remove((base + ".db").c_str()), 0);
  CapturedPackMessages messages;
  char destination[4] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(db.Read("alpha", 4, destination));
  EXPECT_EQ(messages.list(), Messages{"[reading] fail to open database (" + base + ".db)"});
  EXPECT_EQ(std::string(destination, 4), "xxxx");
}

TEST(Database, MissingOrBrokenFilesGiveAnEmptyPack) {
  std::string dir = ScratchDir("db_missing");
  std::string base = dir + "/pack";
  {
    // No data file: the pointers list is not even looked at, and nothing is said.
    ASSERT_TRUE(WriteTestFile(base + ".pl", MakeTestPack({{"alpha", "AAAA"}}).pl));
    CapturedPackMessages messages;
    Database db(base.c_str());
    EXPECT_TRUE(db.keys.empty());
    EXPECT_TRUE(messages.list().empty());
    char destination[4];
    EXPECT_FALSE(db.Read("alpha", 4, destination));
    // The list on disk does name "alpha", so this message confirms that it was never loaded.
    EXPECT_EQ(messages.list(), Messages{"[reading] key 'alpha' doesn't exist in database"});
  }
  {
    // A data file without a pointers list.
    ASSERT_EQ(std::remove((base + ".pl").c_str()), 0);
    // Now the other way round: with a data file in place the constructor goes on to the list, and
    // a missing list is reported.
    ASSERT_TRUE(WriteTestFile(base + ".db", "AAAA"));
    CapturedPackMessages messages;
    Database db(base.c_str());
    EXPECT_TRUE(db.keys.empty());
    EXPECT_EQ(messages.list(), Messages{"[construct] fail to open pointers list (" + base + ".pl)"});
    EXPECT_FALSE(db.ReadPList());
  }
}

// Pointers lists that hold fewer whole records than their count, or none at all.
TEST(Database, PointersListCountsAndTruncation) {
  std::string base = ScratchDir("db_counts") + "/pack";
  // "alpha" covers "AA" and "beta" covers "BB" of the four-byte data file written below.
  std::string two = KeyRecordBytes("alpha", 0, 2) + KeyRecordBytes("beta", 2, 2);
  struct Case {
    const char* what;
    std::string pl;
    bool read_ok;
    size_t keys;
    std::vector<std::string> messages;
  };
  const std::string pl_path = base + ".pl";
  // The count is read as signed, so 0xffffffff is -1 and loads nothing, successfully. A count
  // above the records is a failure that keeps what was read: 268 + 100 bytes hold one whole
  // record, so 1 of 2 keys remains. Failures give two messages, first from the reader and then
  // from the constructor.
  const std::vector<Case> cases = {
      {"count 0", LE32(0) + two, true, 0, {}},
      {"negative count", LE32(0xffffffffu) + two, true, 0, {}},
      {"lowest count", LE32(0x80000000u) + two, true, 0, {}},
      {"exact count", LE32(2) + two, true, 2, {}},
      {"count below the records", LE32(1) + two, true, 1, {}},
      {"empty file", "", false, 0,
       {"[reading] pointers list (" + pl_path + ") has no count",
        "[construct] fail to open pointers list (" + pl_path + ")"}},
      {"half a count", "\x02\x00", false, 0,
       {"[reading] pointers list (" + pl_path + ") has no count",
        "[construct] fail to open pointers list (" + pl_path + ")"}},
      {"ends in the second record", LE32(2) + two.substr(0, 268 + 100), false, 1,
       {"[reading] pointers list (" + pl_path + ") ends after 1 of 2 keys",
        "[construct] fail to open pointers list (" + pl_path + ")"}},
      {"huge count", LE32(0x7fffffffu) + two, false, 2,
       {"[reading] pointers list (" + pl_path + ") ends after 2 of 2147483647 keys",
        "[construct] fail to open pointers list (" + pl_path + ")"}},
  };
  // One data file serves every case; without it the constructor would not look at the list.
  ASSERT_TRUE(WriteTestFile(base + ".db", "AABB"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteTestFile(base + ".pl", c.pl));
    CapturedPackMessages messages;
    Database db(base.c_str());
    EXPECT_EQ(db.keys.size(), c.keys);
    EXPECT_EQ(messages.list(), c.messages);
    // This reads the list a second time, after the constructor's own reading. The key count and
    // the messages are compared before it, so a repeated report does not disturb them.
    EXPECT_EQ(db.ReadPList(), c.read_ok);
    // The whole records before the end still serve reads.
    EXPECT_EQ(db.IsKey("alpha"), c.keys >= 1);
    if (c.keys >= 2) {
      EXPECT_EQ(ReadKey(db, "beta", 2), "BB");
    }
  }
}

// Every truncated copy of a good pointers list keeps exactly the whole records it still holds.
TEST(Database, TruncatedCopiesOfAPointersList) {
  std::string base = ScratchDir("db_truncated") + "/pack";
  TestPack pack = MakeTestPack({{"a", "1"}, {"b", "22"}, {"c", "333"}});
  ASSERT_TRUE(WriteTestFile(base + ".db", pack.db));
  CapturedPackMessages messages;
  // The list is 4 + 3 x 268 = 808 bytes long, and the bound is inclusive so that the last round
  // has the complete list.
  for (size_t length = 0; length <= pack.pl.size(); ++length) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(WriteTestFile(base + ".pl", pack.pl.substr(0, length)));
    Database db(base.c_str());
    // 271 bytes hold no whole record, 272 hold one and 540 hold two. Lengths below 4 are handled
    // apart because the unsigned subtraction would wrap to a huge number.
    size_t whole = length < 4 ? 0 : (length - 4) / 268;
    EXPECT_EQ(db.keys.size(), whole);
    // Ending exactly between two records is not enough: at 540 bytes the count still promises
    // three keys, so the reading fails.
    EXPECT_EQ(db.ReadPList(), length == pack.pl.size());
    for (size_t i = 0; i < whole; ++i) {
      std::string key(1, static_cast<char>('a' + i));
      // Record i has i + 1 bytes, so for i = 1 the key "b" must give "22". Each surviving key is
      // thus checked for its own offset and size.
      EXPECT_EQ(ReadKey(db, key.c_str(), i + 1), std::string(i + 1, static_cast<char>('1' + i)));
    }
  }
}

TEST(Database, TruncatedDataFileFailsEveryRecordItCutsInto) {
  std::string base = ScratchDir("db_truncated_data") + "/pack";
  TestPack pack = MakeTestPack({{"a", "1111"}, {"b", "2222"}});
  ASSERT_TRUE(WriteTestFile(base + ".pl", pack.pl));
  // "a" ends at byte 4 and "b" at byte 8, so lengths 0 to 7 always cut "b" and spare "a" from 4
  // on. The list is whole throughout, so both keys are found and only the bounds can fail.
  for (size_t length = 0; length < pack.db.size(); ++length) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(WriteTestFile(base + ".db", pack.db.substr(0, length)));
    CapturedPackMessages messages;
    Database db(base.c_str());
    EXPECT_EQ(ReadKey(db, "a", 4), length >= 4 ? "1111" : "<failed>");
    EXPECT_EQ(ReadKey(db, "b", 4), "<failed>");
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(messages.list().empty());
    // Only the last message is compared, because for lengths below 4 the refusal of "a" comes
    // before it.
    EXPECT_EQ(messages.list().back(), "[reading] key 'b' lies beyond the end of database (" + base + ".db)");
  }
}

TEST(Database, AssignmentCopiesEverythingAndTheTemporaryWritesNothing) {
  std::string base = ScratchDir("db_assign") + "/pack";
  TestPack pack = MakeTestPack(SampleRecords());
  ASSERT_TRUE(WriteTestPack(base, pack));
  Database target;
  // The temporary is destroyed at the end of this statement, so everything checked below must live
  // in the target itself.
  target = Database(base.c_str());
  EXPECT_STREQ(target.name, base.c_str());
  EXPECT_EQ(std::string(target.db_path), base + ".db");
  EXPECT_EQ(std::string(target.pl_path), base + ".pl");
  EXPECT_TRUE(target.synchronized);
  ASSERT_EQ(target.keys.size(), 6u);
  EXPECT_EQ(ReadKey(target, "beta", 300), std::string(300, 'b'));
  EXPECT_EQ(ReadTestFile(base + ".pl"), pack.pl);

  // A synchronized pack never writes its list: removing it shows no rewrite on destruction.
  ASSERT_EQ(std::remove((base + ".pl").c_str()), 0);
  CapturedPackMessages messages;
  { Database gone(base.c_str()); }
  EXPECT_EQ(messages.list(), Messages{"[construct] fail to open pointers list (" + base + ".pl)"});
  // Had the destructor written even an empty list, the file would exist again.
  EXPECT_FALSE(target.FileExist((base + ".pl").c_str()));
}

TEST(Database, SynchronizeWritesTheListBackByteForByte) {
  std::string base = ScratchDir("db_sync") + "/pack";
  TestPack pack = MakeTestPack(SampleRecords());
  ASSERT_TRUE(WriteTestPack(base, pack));
  {
    Database db(base.c_str());
    // With the file gone, the bytes compared below can only come from the keys held in memory.
    // They include both "dup" records and the name without a terminator, in their original order.
    ASSERT_EQ(std::remove((base + ".pl").c_str()), 0);
    EXPECT_TRUE(db.Synchronize());
    EXPECT_EQ(ReadTestFile(base + ".pl"), pack.pl);
    // Removed once more, so that the list found after this block can only be the destructor's
    // work.
    ASSERT_EQ(std::remove((base + ".pl").c_str()), 0);
    db.synchronized = false;  // the destructor now writes the list back
  }
  EXPECT_EQ(ReadTestFile(base + ".pl"), pack.pl);

  // A list that cannot be written is reported and refused.
  std::string nowhere = ScratchDir("db_sync") + "/no/such/dir/pack";
  // Nothing can be opened there, so the pack starts empty and silent; the later failure comes from
  // Synchronize alone.
  Database db(nowhere.c_str());
  CapturedPackMessages messages;
  EXPECT_FALSE(db.Synchronize());
  EXPECT_EQ(messages.list(), Messages{"[synchronizing] fail to update pointers list (" + nowhere + ".pl)"});
}

TEST(Database, BaseNameMustLeaveRoomForTheSuffix) {
  // 256 characters, a three-character suffix and the terminator fill the 260-byte path fields
  // exactly.
  std::string fits(256, 'x');
  Database ok(fits.c_str());
  EXPECT_EQ(std::string(ok.db_path), fits + ".db");
  EXPECT_EQ(std::string(ok.pl_path), fits + ".pl");
  EXPECT_EQ(std::string(ok.name), fits);

  std::string too_long(300, 'y');
  CapturedPackMessages messages;
  Database refused(too_long.c_str());
  EXPECT_EQ(messages.list(), Messages{"[construct] base name '" + too_long + "' is too long (max 256 chars)"});
  // A refused name leaves both paths empty instead of cut short, so they cannot point at some
  // other file.
  EXPECT_EQ(refused.db_path[0], '\0');
  EXPECT_EQ(refused.pl_path[0], '\0');
  EXPECT_TRUE(refused.keys.empty());
}

TEST(Database, FileExistOpensForReading) {
  std::string dir = ScratchDir("db_file_exist");
  ASSERT_TRUE(WriteTestFile(dir + "/here", "x"));
  Database db;
  // The answer depends on the path passed in alone; this pack has no files of its own.
  EXPECT_TRUE(db.FileExist((dir + "/here").c_str()));
  EXPECT_FALSE(db.FileExist((dir + "/absent").c_str()));
}

// The pack prints nothing itself: its last message waits for the loader that tells the failure.
TEST(Database, MessagesAreKeptNotPrinted) {
  // No CapturedPackMessages is alive here, so this shows what the pack does when no sink is set.
  Database db;
  testing::internal::CaptureStderr();
  db.PrintError("[reading] key '%s' doesn't exist in database", "Data/carrot.png_info");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(db.error, "[reading] key 'Data/carrot.png_info' doesn't exist in database");
}

// A pack opened from memory answers every read, refusal and message as the same pack on disk.
TEST(Database, PackInMemoryReadsAsTheSameFiles) {
  std::string base = ScratchDir("db_in_memory") + "/pack";
  TestPack pack = MakeTestPack({{"alpha", "AAAA"}, {"dup", "first"}, {"dup", "second!"}});
  pack.pl.replace(0, 4, LE32(5));
  // The data file is 4 + 5 + 7 = 16 bytes long, so "tail" ends at 18, beyond it, and "wrap"
  // overflows 32 bits. The count was raised to 5 to take them in.
  pack.pl += KeyRecordBytes("tail", 14, 4) + KeyRecordBytes("wrap", 0xffffffffu, 2);
  // Two of these reads succeed, "alpha" with 4 bytes and "dup" with 5; the others are refused for
  // size, absence, bounds or a size of 0.
  const struct {
    const char* key;
    unsigned long size;
  } reads[] = {{"alpha", 4}, {"alpha", 3}, {"dup", 5}, {"dup", 7}, {"gamma", 1}, {"tail", 4}, {"wrap", 2}, {"alpha", 0}};
  struct Answer {
    std::string bytes;
    bool can;
    Messages messages;
  };
  std::vector<Answer> from_disk;
  ASSERT_TRUE(WriteTestPack(base, pack));
  Database on_disk(base.c_str());
  for (const auto& r : reads) {
    CapturedPackMessages messages;
    // Braces evaluate from left to right, so Read comes before CanRead. The run in memory below
    // keeps that order, as both calls share one message list.
    Answer a{ReadKey(on_disk, r.key, r.size), on_disk.CanRead(r.key, r.size), {}};
    a.messages = messages.list();
    from_disk.push_back(a);
  }
  // The files are gone: the pack in memory must not need them.
  ASSERT_EQ(std::remove((base + ".db").c_str()), 0);
  ASSERT_EQ(std::remove((base + ".pl").c_str()), 0);
  Database in_memory;
  // The same base name is passed as on disk, because refusals quote the data file's path and must
  // match word for word.
  ASSERT_TRUE(in_memory.OpenInMemory(base.c_str(), reinterpret_cast<const unsigned char*>(pack.pl.data()),
                                     pack.pl.size(), reinterpret_cast<const unsigned char*>(pack.db.data()),
                                     pack.db.size()));
  EXPECT_EQ(in_memory.keys.size(), 5u);
  for (size_t i = 0; i < from_disk.size(); ++i) {
    SCOPED_TRACE(std::string(reads[i].key) + " " + std::to_string(reads[i].size));
    CapturedPackMessages messages;
    EXPECT_EQ(ReadKey(in_memory, reads[i].key, reads[i].size), from_disk[i].bytes);
    EXPECT_EQ(in_memory.CanRead(reads[i].key, reads[i].size), from_disk[i].can);
    EXPECT_EQ(messages.list(), from_disk[i].messages);
  }
  // A list cut inside a record keeps the whole records before it, as from a file.
  CapturedPackMessages messages;
  // The length covers the count, one record and 10 bytes of the next, while the count still says
  // 5. The five keys loaded before are replaced by that one, and no "[construct]" message follows,
  // since no constructor is involved.
  EXPECT_FALSE(in_memory.OpenInMemory("cut", reinterpret_cast<const unsigned char*>(pack.pl.data()), 4 + 268 + 10,
                                      nullptr, 0));
  EXPECT_EQ(in_memory.keys.size(), 1u);
  EXPECT_EQ(messages.list(), Messages{"[reading] pointers list (cut.pl) ends after 1 of 5 keys"});
}
