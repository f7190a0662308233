// The update files under /downloads/: only the published names, one byte range honoured so an
// interrupted installer download resumes.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

// Every test gets its own server and data folder content. The server object exists before SetUp
// writes the files, so they have to be found without being there at construction.
class Downloads : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(server_.dataDir() / "downloads");
    // Each byte is the digit of its own offset, so the expected parts of a range can be read
    // straight off the numbers.
    publish("app.deb", "0123456789");
    publish("desktopversion", "1.0.6\n");
  }
  void publish(const std::string& name, const std::string& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the bytes are written
    // out before a request can ask for them.
    std::ofstream(server_.dataDir() / "downloads" / name, std::ios::binary) << bytes;
  }

  TestServer server_;
  // Must stay below server_: members are built in the order they are declared, and this one needs
  // the port.
  httplib::Client site_{"127.0.0.1", server_.port()};
};

TEST_F(Downloads, ServesTheVersionAndTheInstallerWithoutCaching) {
  const auto version = site_.Get("/downloads/desktopversion");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->status, 200);
  EXPECT_EQ(version->body, "1.0.6\n");
  EXPECT_EQ(version->get_header_value("Cache-Control"), "no-cache");

  const auto installer = site_.Get("/downloads/app.deb");
  ASSERT_TRUE(installer);
  EXPECT_EQ(installer->status, 200);
  EXPECT_EQ(installer->body, "0123456789");
  EXPECT_EQ(installer->get_header_value("Accept-Ranges"), "bytes");
}

TEST_F(Downloads, HonoursOneByteRange) {
  struct Case {
    std::string range;
    int status;
    std::string body;          // for 200 and 206
    std::string contentRange;  // "" when none
  };
  // Both ends of a range are included, so 3-5 is three bytes. An end past the file is cut to the
  // last offset, 9, while a start at 10 has nothing to send and gives 416. A reversed range or
  // another unit is ignored and the whole file is sent.
  const std::vector<Case> cases{
      {"bytes=3-5", 206, "345", "bytes 3-5/10"},
      {"bytes=7-", 206, "789", "bytes 7-9/10"},
      {"bytes=-2", 206, "89", "bytes 8-9/10"},
      {"bytes=8-100", 206, "89", "bytes 8-9/10"},
      {"bytes=10-", 416, "", "bytes */10"},
      {"bytes=1-2,4-5", 200, "0123456789", ""},  // several ranges: the file once, never multiplied
      {"bytes=5-3", 200, "0123456789", ""},
      {"lines=1-2", 200, "0123456789", ""},
  };
  for (const Case& c : cases) {
    const auto answer = site_.Get("/downloads/app.deb", {{"Range", c.range}});
    ASSERT_TRUE(answer) << c.range;
    EXPECT_EQ(answer->status, c.status) << c.range;
    EXPECT_EQ(answer->get_header_value("Content-Range"), c.contentRange) << c.range;
    if (c.status == 416) {
      EXPECT_NE(answer->body.find("app.deb has 10 bytes"), std::string::npos) << answer->body;
    } else {
      EXPECT_EQ(answer->body, c.body) << c.range;
    }
  }
}

TEST_F(Downloads, NothingButThePublishedNames) {
  // This file really is in the folder, so its 404 comes from its name and not from its absence.
  publish("release.key", "secret");
  for (const std::string path : {"/downloads/release.key", "/downloads/app.exe", "/downloads/app.exe.sig",
                                 "/downloads/../selvarinex.db", "/downloads/", "/downloads/app.deb/"}) {
    const auto answer = site_.Get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
    EXPECT_EQ(answer->body.find("secret"), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace selvarinex::server::testing
