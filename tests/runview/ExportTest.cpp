#include "runview/Export.h"

#include <gtest/gtest.h>

using namespace runview;

TEST(ExportTest, CsvAndJson) {
    RunReport report;
    report.name = "run";
    report.source = "dir/run.xml";
    report.tallied = true;
    Counts fir{};
    fir[0] = 10;
    fir[1] = 4;
    report.tallies["fir"] = fir;
    report.totals = fir;
    EXPECT_EQ("NAME,DFF,MUL,ADD,AND,OR,EQEQ,NE,GT,LT,GTE,LTE,SUB\n"
              "fir,10,4,0,0,0,0,0,0,0,0,0,0\n"
              "TOTAL,10,4,0,0,0,0,0,0,0,0,0,0\n",
              TallyCsv({&report}, false));
    EXPECT_EQ("RUN,NAME,DFF,MUL,ADD,AND,OR,EQEQ,NE,GT,LT,GTE,LTE,SUB\n"
              "dir/run.xml,fir,10,4,0,0,0,0,0,0,0,0,0,0\n"
              "dir/run.xml,TOTAL,10,4,0,0,0,0,0,0,0,0,0,0\n",
              TallyCsv({&report}, true));
    EXPECT_EQ("[\n{\"NAME\":\"fir\",\"DFF\":10,\"MUL\":4,\"ADD\":0,\"AND\":0,\"OR\":0,\"EQEQ\":0,"
              "\"NE\":0,\"GT\":0,\"LT\":0,\"GTE\":0,\"LTE\":0,\"SUB\":0},\n"
              "{\"NAME\":\"TOTAL\",\"DFF\":10,\"MUL\":4,\"ADD\":0,\"AND\":0,\"OR\":0,\"EQEQ\":0,"
              "\"NE\":0,\"GT\":0,\"LT\":0,\"GTE\":0,\"LTE\":0,\"SUB\":0}\n]\n",
              TallyJson({&report}, false));
}
