#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "../error_of.hpp"
#include "db_fixture.hpp"
#include "plexion/backends/defaults.hpp"
#include "plexion/backends/sql/schema.hpp"
#include "plexion/platform/convert.hpp"
#include "plexion/services/memory_recordset.hpp"
#include "plexion/services/unit_of_work.hpp"

namespace plexion::backends {
namespace {

using plexion::testing::ErrorOf;

class DbServiceOnDatabase : public testing::DatabaseTest {
 protected:
  Ref<DbRecordset> Open(const std::string& sql) {
    return service->OpenRecordset(sql, true, "", 0, "", "", 60);
  }
};

TEST_P(DbServiceOnDatabase, FieldsReadTheCurrentRowByNameWithoutCase) {
  Ref<DbRecordset> rs = Open(
      "SELECT Id, RptGrpID, SubFolderName, FirstDateTime, TZRegion "
      "FROM rg_schedule_view WHERE Id IN (1, 2) ORDER BY Id");
  ASSERT_TRUE(rs);
  EXPECT_FALSE(rs->IsBOF() || rs->IsEOF());
  Ref<DbFields> f = rs->Fields();
  EXPECT_EQ(std::tuple(f->Item("ID")->Value(), f->Item("rptgrpid")->Value(),
                       f->Item("SubFolderName")->Value(), f->Item("TZRegion")->Value()),
            std::tuple(Variant(std::int32_t{1}), Variant(std::int32_t{12}), Variant("Nightly"),
                       Variant::Null()));
  EXPECT_EQ(service->FieldDate(f->Item("FirstDateTime")), DateTime::FromParts(2026, 1, 5, 2));
  rs->MoveNext();
  EXPECT_EQ(f->Item("Id")->Value(), Variant(std::int32_t{2})) << "fields follow the current row";
  rs->MoveNext();
  EXPECT_TRUE(rs->IsEOF());
  EXPECT_EQ(ErrorOf([&] { f->Item("Id")->Value(); }).number(), 3021) << "no current row";
  rs->Close();
  EXPECT_THROW(rs->IsEOF(), Error);
}

TEST_P(DbServiceOnDatabase, AnEmptyResultIsAtBothEnds) {
  Ref<DbRecordset> none = Open("SELECT Id FROM rg_schedule_view WHERE Id = -1");
  EXPECT_TRUE(none->IsBOF() && none->IsEOF());
  EXPECT_THROW(service->FieldLong(none->Fields()->Item("Id")), Error);
}

TEST_P(DbServiceOnDatabase, NullFieldsConvertToNeutralValues) {
  Ref<DbRecordset> rs =
      Open("SELECT PurgeInterval, TZRegion, LastRunDate FROM rg_schedule_view WHERE Id = 2");
  Ref<DbFields> f = rs->Fields();
  EXPECT_EQ(service->FieldText(f->Item("TZRegion")), "Central");
  EXPECT_EQ(service->FieldLong(f->Item("PurgeInterval")), 0);
  EXPECT_EQ(service->FieldLongOrDefault(f->Item("PurgeInterval"), 1), 1);
  EXPECT_EQ(service->FieldDate(f->Item("LastRunDate")), DateTime());
  EXPECT_THROW(f->Item("NoSuchColumn")->Value(), Error);
}

TEST_P(DbServiceOnDatabase, AFormattedValueListIsStoredAsGiven) {
  VariantArray values(0, 2);
  std::int32_t id = 50;
  values.at(0) = Variant::RefTo(id);
  values.at(1) = Variant("it's; -- here");
  values.at(2) = Variant::Null();
  const std::string list = service->FormatValueList(values);
  EXPECT_EQ(list, "50, 'it''s; -- here', NULL");
  service->ExecuteStatement("INSERT INTO pm_folder (id, name, parent_id) VALUES (" + list + ")");
  EXPECT_EQ(
      service->FieldText(Open("SELECT name FROM pm_folder WHERE id = 50")->Fields()->Item("name")),
      "it's; -- here");
  // Dates go in through the schedules' round trip (ScheduleOnDatabase).
  EXPECT_EQ(service->MakeDbDate(DateTime::FromParts(2036, 12, 31, 15, 4, 5))->SqlText(),
            "'2036-12-31 15:04:05'");
}

TEST_P(DbServiceOnDatabase, ColumnsExistWithoutRegardToCase) {
  for (const auto& [table, column, exists] :
       std::vector<std::tuple<std::string, std::string, bool>>{
           {"sa_schedule", "TimeOut", true},
           {"SA_SCHEDULE", "timeout", true},
           {"sa_schedule", "Nope", false},
           {"no_such_table", "Id", false},
           {"sa_schedule'; DROP TABLE pm_folder; --", "Id", false}})
    EXPECT_EQ(service->ColumnExists(table, column, "", 0, "", ""), exists) << table << column;
  EXPECT_TRUE(db->HasTable("pm_folder"));
}

TEST_P(DbServiceOnDatabase, FailuresCarryTheDatabaseStatusWithItsMessage) {
  const Error e =
      ErrorOf([&] { service->ExecuteStatement("INSERT INTO no_such_table VALUES (1)"); });
  EXPECT_EQ(std::pair(e.status(), e.source()),
            std::pair(status::Database, std::string("DbService")));
  EXPECT_NE(e.description().find("no_such_table"), std::string::npos) << e.description();
  const std::function<void()> failing[] = {
      [&] { Open("SELEC 1"); },
      [&] { service->ExecuteProcedure("no_such_procedure", VariantArray(0, 0)); },
      [&] { service->CallNumericFunction("bad name; DROP TABLE x", "1"); },
      [&] {
        service->ExecuteStatement("INSERT INTO pm_folder (id, name) VALUES (1, 'duplicate')");
      }};
  for (const auto& call : failing) EXPECT_EQ(ErrorOf(call).status(), status::Database);
}

// A query that runs until something stops it.
std::string EndlessQuery(Engine engine) {
  return engine == Engine::SQLite
             ? "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
               "SELECT count(*) AS c FROM n"
             : "SELECT pg_sleep(60) AS slept";
}

// What cuts this process's connection to the database the way the outside world does:
// PostgreSQL ends its session; SQLite's file becomes unreachable (the descriptors of the
// database and its log now lead to /dev/null, as on a share gone away).
std::function<void()> ConnectionCutter(Engine engine, SociDbService& service,
                                       const std::string& url) {
  if (engine == Engine::PostgreSQL) {
    const std::int32_t pid = service.FieldLong(
        service.OpenRecordset("SELECT pg_backend_pid() AS pid", true, "", 0, "", "", 60)
            ->Fields()
            ->Item("pid"));
    return [pid, url] {
      Database::Open(DatabaseUrl::Parse(url))
          ->Query("SELECT pg_terminate_backend(:p0) AS done", {Variant(pid)});
    };
  }
  return [file = DatabaseUrl::Parse(url).connect.substr(3)] {
    const int nowhere = open("/dev/null", O_RDONLY);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
      if (target == file || target == file + "-wal")
        dup2(nowhere, std::stoi(fd.path().filename().string()));
    }
    close(nowhere);
  };
}

TEST_P(DbServiceOnDatabase, ALostConnectionFailsOnlyTheCallUnderWay) {
  using namespace std::chrono_literals;
  const bool sqlite = GetParam() == Engine::SQLite;
  const std::string write = "INSERT INTO pm_folder (id, name) VALUES (60, 'lost')";
  // PostgreSQL: cut while a statement runs, then between two calls; SQLite: before a write.
  const Error e = ErrorOf([&] {
    const auto cutConnection = ConnectionCutter(GetParam(), *service, url);
    if (sqlite) {
      cutConnection();
      service->ExecuteStatement(write);
      return;
    }
    std::thread cut([&] {
      std::this_thread::sleep_for(300ms);
      cutConnection();
    });
    struct Join {
      std::thread& t;
      ~Join() { t.join(); }
    } join{cut};
    service->ExecuteStatement("SELECT pg_sleep(5) AS slept");
  });
  EXPECT_EQ(e.status(), kConnectionLostStatus) << e.description();
  EXPECT_NE(e.description().find(sqlite ? "disk I/O error" : "server closed the connection"),
            std::string::npos)
      << e.description();
  EXPECT_EQ(service->FieldLong(
                Open("SELECT count(*) AS n FROM pm_folder WHERE id = 60")->Fields()->Item("n")),
            0)
      << "the next call reopens the connection; the failed write left nothing";
  if (sqlite) {
    EXPECT_EQ(service->FieldText(Open("PRAGMA journal_mode")->Fields()->Item("journal_mode")),
              "wal")
        << "a reopened connection is set up as a new one";
  } else {
    ConnectionCutter(GetParam(), *service, url)();
    std::this_thread::sleep_for(300ms);
    service->ExecuteStatement(write);  // a connection found closed before a call is reopened first
  }
}

TEST_P(DbServiceOnDatabase, ATimeOutOrALostConnectionUndoesOnlyTheUnitItHits) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    Status status;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"a statement past its time-out",
       [&] { service->OpenRecordset(EndlessQuery(GetParam()), false, "", 0, "", "", 1); },
       kTimeoutStatus, "the save was undone: the statement ran past its time-out of 1 s"},
      {"a lost connection",
       [&] {
         ConnectionCutter(GetParam(), *service, url)();
         service->ExecuteStatement("UPDATE pm_folder SET name = 'cut' WHERE id = 1");
       },
       kConnectionLostStatus, "the save was undone: the connection to the database was lost"},
  };
  for (const Case& c : cases) {
    const Error e = ErrorOf([&] {
      services::UnitOfWork unit;
      service->ExecuteStatement("INSERT INTO pm_folder (id, name) VALUES (61, 'undone')");
      c.fail();
      unit.Commit();
    });
    EXPECT_EQ(e.status(), c.status) << c.what << ": " << e.description();
    EXPECT_EQ(e.description().rfind(c.says, 0), 0u) << c.what << ": " << e.description();
    services::UnitOfWork next;  // on the connection reopened if need be
    EXPECT_EQ(
        service->FieldLong(Open("SELECT count(*) AS n FROM pm_folder WHERE id = 61 OR name = 'cut'")
                               ->Fields()
                               ->Item("n")),
        0)
        << c.what << ": nothing of it stayed";
    next.Commit();
  }
}

TEST(DatabaseConnections, EveryThreadsConnectionIsInWalModeWithTheConfiguredBusyTimeout) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("plexion-wal-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const Configuration config = Configuration::Parse(
      "[database]\nurl = \"sqlite3://db=" + (dir / "x.db").string() + "\"\nbusy_timeout = 2.5\n",
      "site.toml");
  const auto factory = DbServiceFactory(config);
  std::vector<std::string> seen(2);
  auto probe = [&](std::string& out) {
    services::ScopedFactory<DbService> installed(factory);
    Database& db = dynamic_cast<SociDbService&>(services::Locate<DbService>()).database();
    out = ToString(db.Query("PRAGMA journal_mode").rows.at(0).at(0)) + " " +
          ToString(db.Query("PRAGMA busy_timeout").rows.at(0).at(0));
  };
  std::thread first(probe, std::ref(seen[0]));
  first.join();
  std::thread second(probe, std::ref(seen[1]));
  second.join();
  EXPECT_EQ(seen, (std::vector<std::string>{"wal 2500", "wal 2500"}));
  std::filesystem::remove_all(dir);
}

PLEXION_ON_BOTH_ENGINES(DbServiceOnDatabase);

TEST(DatabaseUrl, EachEngineHasItsConnectionText) {
  for (const auto& [url, engine, connect] :
       std::vector<std::tuple<std::string, Engine, std::string>>{
           {"sqlite3://db=/tmp/a.db", Engine::SQLite, "db=/tmp/a.db"},
           {"sqlite3:///tmp/a.db", Engine::SQLite, "db=/tmp/a.db"},
           {"postgresql://host=h dbname=d", Engine::PostgreSQL,
            "host=h dbname=d options='-c client_min_messages=warning'"}}) {
    const DatabaseUrl parsed = DatabaseUrl::Parse(url);
    EXPECT_EQ(std::pair(parsed.engine, parsed.connect), std::pair(engine, connect)) << url;
  }
}

TEST(DatabaseUrl, AnUnknownEngineOrNoConnectionTextIsRefused) {
  for (const char* bad : {"mysql://x", "", "sqlite3://", "postgresql://  "})
    EXPECT_THROW(DatabaseUrl::Parse(bad), Error) << bad;
  EXPECT_THROW(Database::Open(DatabaseUrl::Parse("sqlite3://db=/nonexistent/dir/x.db")), Error);
}

TEST(DatabaseUrl, PasswordsAreMaskedInEveryMessage) {
  const struct {
    const char* text;
    const char* masked;
  } cases[] = {
      {"host=h password=s3cret dbname=x", "host=h password=*** dbname=x"},
      {"host=h PASSWORD = 's3 c\\'ret' user=u", "host=h password=*** user=u"},
      {"postgresql://u:s3cret@db.example/plexion", "postgresql://u:***@db.example/plexion"},
      {"password authentication failed for user \"u\"",
       "password authentication failed for user \"u\""},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskPassword(c.text), c.masked) << c.text;
  EXPECT_EQ(PasswordOf("host=h password='s3 c\\'ret'"), "s3 c'ret");
  EXPECT_EQ(MaskPassword("missing \"=\" after \"s3cret\" in connection info", "s3cret"),
            "missing \"=\" after \"***\" in connection info");
  EXPECT_EQ(MaskPassword("a s3cret2 b", "s3cret"), "a s3cret2 b") << "only the password itself";

  // Opening fails (nothing listens on port 1): neither the URL nor libpq's text shows it.
  const std::string url = "postgresql://host=127.0.0.1 port=1 dbname=x user=u password=s3cret";
  for (const std::string& bad : {url, std::string("mysql://user=u password=s3cret")}) {
    try {
      Database::Open(DatabaseUrl::Parse(bad));
      ADD_FAILURE() << "opened " << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.description().find("s3cret"), std::string::npos) << e.description();
      EXPECT_NE(e.description().find("password=***"), std::string::npos) << e.description();
    }
  }
  EXPECT_EQ(DatabaseUrl::Parse(url).shown,
            "postgresql://host=127.0.0.1 port=1 dbname=x user=u password=***");
}

TEST(SqlScripts, KeepTriggerBodiesWhole) {
  const auto parts = SplitSqlScript(
      "CREATE TRIGGER t_add AFTER INSERT ON t\nBEGIN\n  UPDATE u SET n = n + 1;\n  DELETE FROM "
      "v;\nEND;\nCREATE TRIGGER begin_end AFTER DELETE ON t FOR EACH STATEMENT EXECUTE "
      "FUNCTION f();\nSELECT 'END;'");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0],
            "CREATE TRIGGER t_add AFTER INSERT ON t\nBEGIN\n  UPDATE u SET n = n + 1;\n  DELETE "
            "FROM v;\nEND");
  EXPECT_EQ(parts[2], "SELECT 'END;'");
}

TEST(SqlScripts, AnEmptyDatabaseGetsItsSchemaOnFirstUse) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("plexion-empty-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto db = Database::Open(DatabaseUrl::Parse("sqlite3://db=" + (dir / "x.db").string()));
  EXPECT_FALSE(db->HasTable("pm_folder"));
  EnsureSchema(*db);
  EXPECT_TRUE(db->HasTable("pm_folder") && db->HasTable("rg_schedule_view"));
  EXPECT_EQ(db->Query("SELECT Name FROM EN_Event_Type WHERE Event_Type_ID = 1").rows.at(0).at(0),
            Variant("Data load"));
  db->Execute("INSERT INTO pm_folder (id, name) VALUES (1, 'kept')");
  EnsureSchema(*db);  // a database with a schema is left alone
  EXPECT_EQ(db->Query("SELECT name FROM pm_folder").rows.size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plexion::backends
