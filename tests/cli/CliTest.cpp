#include "CliFixture.h"

#include <regex>

TEST_F(CliTest, CreateMakesTheSetTheMenuCommandWouldAndRefusesToOverwrite) {
    CliRun run = Cli({"create", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Bytes("me.wrd"), std::string(4, '\0'));
    EXPECT_EQ(Bytes("me.stg").size(), 108u);
    const std::string settings = Bytes("me.cfg");
    ASSERT_EQ(settings.size(), 44u);
    EXPECT_EQ(settings.substr(0, 4), std::string("\x01\0\0\0", 4)) << "the startup tip is still to come";

    Write("me.wrd", "keep");
    run = Cli({"create", "me.wrd"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_EQ(Bytes("me.wrd"), "keep");
}

TEST_F(CliTest, ImportExportAndStats) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    Write("words.txt",
          "\xEF\xBB\xBF"
          "apple\tWhat is it?\ta fruit\r\ncherry\tq\ta\t\t4\rbanana\tq\ta\nApple\tx\ty\ndate\tq\ta");
    CliRun run = Cli({"import", "me.wrd", "words.txt", "--limit", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3\n") << "cherry goes in at stage 4 and uses up no limit";
    run = Cli({"import", "me.wrd", "-"}, "date\tq\ta\nelder\n");
    EXPECT_EQ(run.out, "2\n");

    run = Cli({"export", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), 5);
    EXPECT_NE(run.out.find("apple\tWhat is it?\ta fruit\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\t4\n"), std::string::npos);

    run = Cli({"stats", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out.substr(0, run.out.find("next:")),
        "total: 5\ndue: 5\nstage0: 4\nstage1: 0\nstage2: 0\nstage3: 0\nstage4: 1\nstage5: 0\nstage6: 0\n"
        "stage7: 0\nstage8: 0\nstage9: 0\nstage10: 0\nstage11: 0\nstage12: 0\n");
    EXPECT_TRUE(std::regex_match(run.out.substr(run.out.find("next:")),
                                 std::regex("next: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n")))
        << run.out;
}

TEST_F(CliTest, AConversionErrorNamesTheLineAndKeepsTheItemsBeforeIt) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    const CliRun run = Cli({"import", "me.wrd", "-"}, "one\ntwo\nthree\tq\ta\t\t2x\nfour\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qklexorad-cli: line 3: '2x' is not a valid integer value\n");
    const CliRun stats = Cli({"stats", "me.wrd"});
    EXPECT_EQ(stats.out.substr(0, 9), "total: 2\n");
}

TEST_F(CliTest, ASetThatCannotBeLoadedWholeIsNeverWritten) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    const std::string damaged("\x03\0\0\0garbage", 11);
    Write("me.wrd", damaged);
    for (const QStringList& arguments : {QStringList{"import", "me.wrd", "-"},
                                         QStringList{"export", "me.wrd"}, QStringList{"stats", "me.wrd"}}) {
        const CliRun run = Cli(arguments, "new\tq\ta\n");
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(Lines(run.err), 1);
        EXPECT_EQ(Bytes("me.wrd"), damaged);
    }
    Write("me.wrd", std::string(4, '\0'));
    Write("me.stg", "");
    EXPECT_EQ(Cli({"import", "me.wrd", "-"}, "new\n").status, 1) << "no stages";
    EXPECT_EQ(Bytes("me.wrd"), std::string(4, '\0'));
    EXPECT_EQ(Cli({"stats", "nothing.wrd"}).status, 1);
    EXPECT_EQ(Cli({"frobnicate"}).status, 1);
    EXPECT_EQ(Cli({"--help"}).status, 0);
}
