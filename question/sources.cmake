# The sources of question/, one a line; a .cpp of this folder missing here stops the configure.
set(sources
  Answer.cpp
  ContentChooseMView.cpp
  ChoicePage.cpp
  ContentChooseView.cpp
  ContentFillView.cpp
  ContentSubjectiveView.cpp
  ContentTextView.cpp
  ContentVideoView.cpp
  ContentWhetherView.cpp
  OptionGrid.cpp
  QuestionPage.cpp
  QuestionPages.cpp
  Section.cpp
  Topic.cpp
  TopicViewController.cpp
)
