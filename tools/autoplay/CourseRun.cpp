/*
 * Plays one race on a simulated world, passing each observation to the controller and its command
 * back to the simulation until finish or loss.
 */
#include "tools/autoplay/CourseRun.h"

#include "tools/autoplay/AutoplayController.h"

CourseRun CourseRun::play(int course, int difficulty, bool kids) {
    CourseSim sim(course, difficulty, kids);
    AutoplayController controller(course, difficulty, kids);
    while (!sim.over()) sim.step(controller.step(sim.observe()));
    CourseRun run;
    run.state = sim.state();
    run.lostControl = sim.lostControl();
    run.frames = sim.frames();
    run.milliseconds = sim.raceMilliseconds();
    return run;
}
